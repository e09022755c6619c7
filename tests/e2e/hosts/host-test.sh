#!/usr/bin/env bash
# Velmora on one desktop, as a new user meets it, in the desktop's light and its dark style: the icon
# stands out from the panel (contrast at least 3:1), the panel draws the label where it draws labels, one
# click at the item's place shows the month and the next events (Velmora's own menu, or the panel's
# drawing of the exported menu and from there the full menu), every popup lies inside the work area and
# beside the click, and the preferences window carries Velmora's icon and the class of its desktop entry.
# On Wayland, the menu also has no decorations and no task-bar entry, and a second click on the item closes it.
# Velmora says that it docks a tray icon straight into the system tray once where the host has it do so, and
# nowhere else; where the panel draws the item itself, a system tray beside it gets no icon of Velmora's.
# Usage: host-test.sh HOST VELMORA SOURCE-DIR ARTIFACT-DIR (HOST: mate, xfce-tray, xfce-ayatana-tray,
# xfce-indicator, gnome, plasma, trayer, mate-hidpi, two-monitors, gnome-wayland, plasma-wayland, sway-waybar).
# Keeps a screenshot of each style with the menu open. Exit status 77: skipped.
set -euo pipefail
host=$1 velmora=$(realpath "$2") source=$(realpath "$3") artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/host-session"
if ! missing=$(host_available "$host"); then
    echo "SKIP: $host: $missing is not installed (scripts/install-deps installs it)"
    exit 77
fi
host_screen "$host"
if [ "$HOST_WAYLAND" = yes ] && [ -z "${HOST_IN_NAMESPACE:-}" ]; then
    if ! unshare -m -n --propagation private true 2>/dev/null; then
        echo "SKIP: $host: no private namespace for the compositor's displays (unshare needs CAP_SYS_ADMIN)"
        exit 77
    fi
    HOST_IN_NAMESPACE=yes exec unshare -m -n --propagation private "$0" "$@"
fi
if [ -n "${HOST_IN_NAMESPACE:-}" ] && [ "$(id -u)" = 0 ]; then
    host_private_namespace || { echo "FAIL: $host: no private /tmp"; exit 1; }
    # A compositor that refuses to run as root runs, with everything of its session, as an ordinary user.
    if [ -n "$HOST_USER" ]; then
        rm -rf "$artifacts"
        mkdir -p "$artifacts"
        chown "$HOST_USER:$HOST_USER" "$artifacts"
        exec setpriv --reuid="$HOST_USER" --regid="$HOST_USER" --clear-groups "$0" "$@"
    fi
fi

if [ "$(id -u)" = 0 ] || [ -z "$HOST_USER" ]; then
    rm -rf "$artifacts"
    mkdir -p "$artifacts"
fi
trap host_stop EXIT
service=org.velmora.Velmora

fail() {
    echo "FAIL: $host, $HOST_STYLE style: $*"
    headless_screenshot "$artifacts/$host-$HOST_STYLE-failed.png" 2>/dev/null &&
        echo "screenshot: $artifacts/$host-$HOST_STYLE-failed.png (the steps before it in $HEADLESS_DIR)"
    echo "--- velmora's output:"
    cat "$HEADLESS_DIR/velmora.log" 2>/dev/null || true
    exit 1
}

host_prepare() { host_install_velmora "$velmora" "$source"; }

# A popup (X Y W H) lies inside the work area and within 50 pixels of the click's x.
check_popup() {
    local what=$1 click_x=$2 x y w h ax ay aw ah
    read -r x y w h <<<"$3"
    read -r ax ay aw ah <<<"$(host_work_area)"
    echo "$what: ${w}x$h at $x,$y; work area ${aw}x$ah at $ax,$ay; click at x $click_x"
    [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + w)) -le $((ax + aw)) ] && [ $((y + h)) -le $((ay + ah)) ] ||
        fail "$what reaches outside the work area"
    local distance=0
    [ "$click_x" -ge "$x" ] || distance=$((x - click_x))
    [ "$click_x" -le $((x + w)) ] || distance=$((click_x - x - w))
    [ "$distance" -le 50 ] || fail "$what opened $distance pixels beside the click"
    if [ -n "$HOST_MONITOR" ]; then
        read -r ax ay aw ah <<<"$HOST_MONITOR"
        [ "$x" -ge "$ax" ] && [ $((x + w)) -le $((ax + aw)) ] || fail "$what reaches outside the item's monitor"
    fi
}

# In the open menu a click on a day changes the events part: the last cell of the month's grid (a Saturday of
# the next month, never today); then a click on the screen away from the menu and the panel closes it.
check_menu_clicks() {
    local x y w h
    read -r x y w h <<<"$HOST_MENU_GEOMETRY"
    headless_screenshot "$HEADLESS_DIR/day-before.png"
    xdotool mousemove $((x + w * 91 / 100)) $((y + h * 415 / 1000)) click 1
    events_changed() {
        headless_screenshot "$HEADLESS_DIR/day-after.png"
        [ -n "$(host_changed "$HEADLESS_DIR/day-before.png" "$HEADLESS_DIR/day-after.png" \
            "$x" $((y + h * 47 / 100)) "$w" $((h * 3 / 10)))" ]
    }
    headless_poll events_changed || fail "a click on a day did not change the events"
    day_chosen=yes
    echo "day: a click on the grid's last day changes the events part"
    headless_screenshot "$artifacts/$host-$HOST_STYLE-day.png"
    xdotool mousemove $((HOST_SCREEN_WIDTH / 4)) $((HOST_SCREEN_HEIGHT / 2)) click 1
    menu_closed() { ! host_menu_shown "$velmora_pid"; }
    headless_poll menu_closed || fail "a click elsewhere did not close the menu"
    echo "a click elsewhere closes the menu"
    open_full_menu
    if [ "$HOST_WAYLAND" = yes ]; then
        click_item
        headless_poll menu_closed || fail "a click on the item did not close the menu"
        echo "a click on the item closes the menu"
        open_full_menu
    fi
}

# What the panel drew for a click, once drawn the same way twice: HOST_MENU "X Y W H".
host_menu_settled() {
    headless_screenshot "$HEADLESS_DIR/open.png"
    local box
    box=$(host_changed "$HEADLESS_DIR/closed.png" "$HEADLESS_DIR/open.png" $(host_beside_strip))
    local settled=1
    [ -n "$box" ] && [ "$box" = "${host_menu_box:-}" ] && settled=0
    host_menu_box=$box
    return $settled
}

click_item() {
    read -r click_x click_y <<<"$(host_icon_centre)"
    # A nested compositor draws the pointer into its screen: it goes to the item before the picture of the
    # screen without the menu.
    if [ "$HOST_WAYLAND" = yes ]; then
        xdotool mousemove "$click_x" "$click_y"
        host_wait_still || fail "the screen keeps changing"
    fi
    headless_screenshot "$HEADLESS_DIR/closed.png"
    xdotool mousemove "$click_x" "$click_y" click 1
}

# The panel draws the label: the item grows with a longer pattern and follows the clock; with "Show icon" off
# it shows the label alone, without a broken image in the icon's place. Widths are compared for one label:
# when the clock moves the short label on (12:59 PM to 1:00 PM loses a digit), its widths are measured again.
check_label() {
    local width label state
    # The item with the short label and the icon, drawn the same way twice while the label stayed the same:
    # its width and label.
    measured() {
        state=$(host_item_state) && [ "${state%%|*}" = icon ] && host_item_settled &&
            [ "$(host_item_state)" = "$state" ] || return 1
        width=${HOST_ITEM_BOX%% *} label=${state#*|}
    }
    # The short label is another one now.
    moved_on() {
        state=$(host_item_state) && [[ ${state#*|} != *VELMORA* && ${state#*|} != "$label" ]]
    }
    # The item's width compares so once settled, or the short label moved on.
    width_is() { host_item_settled && { moved_on || [ "${HOST_ITEM_BOX%% *}" "$1" "$2" ]; }; }
    headless_poll measured || fail "the item did not settle with its label and icon"
    host_write_settings "EEE h:mm:ss aa 'VELMORA VELMORA'"
    long_is() { host_item_settled && [ "${HOST_ITEM_BOX%% *}" -ge "$1" ]; }
    headless_poll long_is $((width + 40)) || fail "the label did not grow with a longer pattern (${HOST_ITEM_BOX})"
    # With seconds in the pattern, the label follows the clock.
    cp "$HEADLESS_DIR/item.png" "$HEADLESS_DIR/earlier.png"
    ticked() {
        headless_screenshot "$HEADLESS_DIR/now.png"
        [ -n "$(host_changed "$HEADLESS_DIR/earlier.png" "$HEADLESS_DIR/now.png" $(host_strip))" ]
    }
    headless_poll ticked || fail "the label did not follow the clock"
    echo "label: the item grows from $width to ${HOST_ITEM_BOX%% *} pixels with a longer pattern, and ticks"
    host_write_settings "EEE h:mm aa"
    while :; do
        headless_poll width_is -le $((width + 4)) || fail "the item did not come back to its short label (${HOST_ITEM_BOX})"
        if ! moved_on; then
            host_write_settings "EEE h:mm aa" false
            headless_poll width_is -le $((width - 14)) || fail "with the icon off the item keeps the icon's room (${HOST_ITEM_BOX})"
            moved_on || echo "icon off: the item narrows from $width to ${HOST_ITEM_BOX%% *} pixels"
            host_write_settings "EEE h:mm aa"
            moved_on || headless_poll width_is -ge $((width - 4)) || fail "the icon did not come back (${HOST_ITEM_BOX})"
            moved_on || break
        fi
        echo "label: the clock moved the label on from \"$label\": its widths again"
        host_write_settings "EEE h:mm aa"
        headless_poll measured || fail "the item did not settle with its label and icon"
    done
}

# Velmora's full menu, from a click on the item: at once, or through the panel's drawing of the exported
# menu and its first entry, "Open Velmora"; sets click_x and HOST_MENU_GEOMETRY.
open_full_menu() {
    click_item
    if [ "$HOST_CLICK" = menu ]; then
        headless_poll host_menu_shown "$velmora_pid" || fail "a click on the item opened no menu"
        check_popup "menu" "$click_x" "$HOST_MENU_GEOMETRY"
        return
    fi
    host_menu_box=
    headless_poll host_menu_settled || fail "a click on the item showed no menu"
    local w h x y
    read -r w h x y <<<"$host_menu_box"
    check_popup "the panel's menu" "$click_x" "$x $y $w $h"
    local exported
    exported=$("$here/exported-menu.py" labels "$service") || fail "no exported menu"
    # Once a day has been chosen, the exported menu shows that day's events.
    [[ $exported == *"Team stand-up"* || $day_chosen == yes ]] || fail "the exported menu has no events"
    [ "$day_chosen" = yes ] || echo "$exported" | sed 's/^/  exported: /'
    headless_screenshot "$artifacts/$host-$HOST_STYLE-exported.png"
    click_x=$((x + w / 3))
    xdotool mousemove "$click_x" $((y + 18)) click 1
    headless_poll host_menu_shown "$velmora_pid" || fail "Open Velmora opened no menu"
    check_popup "menu" "$click_x" "$HOST_MENU_GEOMETRY"
}

# On Wayland the menu is no ordinary window: no frame of the window manager's, and no entry in the task bar
# (a window the window manager does not manage has neither).
check_menu_window() {
    local window="" id x y w h
    while read -r id x y w h; do
        [ "$w" -ge 160 ] && [ "$h" -ge 150 ] && [ "$w" -lt "$HOST_SCREEN_WIDTH" ] && window=$id
    done < <(host_velmora_windows "$velmora_pid")
    [ -n "$window" ] || fail "no menu window"
    local override type state extents
    override=$(host_x xwininfo -id "$window" | sed -n 's/.*Override Redirect State: //p')
    type=$(host_x xprop -id "$window" _NET_WM_WINDOW_TYPE | sed 's/.*= //')
    state=$(host_x xprop -id "$window" _NET_WM_STATE | sed 's/.*= //')
    extents=$(host_x xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo "menu window: override-redirect $override, type $type, state $state, frame ${extents:-none}"
    if [ "$override" != yes ]; then
        [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "the menu has a task-bar entry"
        [[ $extents == *"not found"* || $extents == "0, 0, 0, 0" ]] || fail "the menu has a frame ($extents)"
    fi
}

check_docking_said() {
    local said
    said=$(grep '^velmora: .*docking a tray icon' "$HEADLESS_DIR/velmora.log" || true)
    [ "$said" = "$HOST_SAYS" ] || fail "velmora said \"$said\" about docking a tray icon, not \"$HOST_SAYS\""
    [ -z "$said" ] || echo "said: $said"
}

# Velmora's windows in the panel's strip are the tray icons it docked there.
check_no_tray_icon() {
    local id x y w h
    while read -r id x y w h; do
        [ "$y" -ge "$HOST_THICKNESS" ] || fail "a tray icon of Velmora's (${w}x$h at $x,$y) shows beside the item"
    done < <(host_velmora_windows "$velmora_pid")
    echo "no tray icon of Velmora's beside the item"
}

check_style() {
    HOST_STYLE=$1
    host_start "$host" "$HOST_STYLE" "$artifacts/session-$HOST_STYLE" || fail "the desktop did not start"
    # shellcheck disable=SC2046 # the environment's words
    headless_spawn velmora $(host_velmora_environment) "$velmora"
    velmora_pid=$HEADLESS_PID
    host_wait_item || fail "no item in the panel"

    # A host that draws the icon by name shows a placeholder until it has looked into its icon folders again
    # (GTK does every few seconds): the icon counts once the host draws it and it stands out.
    HOST_ICON_CONTRAST=0
    icon_stands_out() {
        host_item_settled && host_find_icon 2>/dev/null && awk -v c="$HOST_ICON_CONTRAST" 'BEGIN { exit !(c >= 3) }'
    }
    headless_poll icon_stands_out ||
        fail "no icon in the item that stands out: its contrast with the panel is $HOST_ICON_CONTRAST:1"
    echo "$host, $HOST_STYLE style: item ${HOST_ITEM_BOX// /,} (w,h,x,y); icon at ${HOST_ICON// /,} (x,y,size)," \
        "contrast $HOST_ICON_CONTRAST:1"
    check_docking_said

    if [ "$HOST_LABEL" = yes ]; then
        check_label
    fi

    local click_x click_y day_chosen=no
    open_full_menu
    host_wait_still || fail "the screen keeps changing with the menu open"
    headless_screenshot "$artifacts/$host-$HOST_STYLE.png"
    echo "screenshot: $artifacts/$host-$HOST_STYLE.png"
    [ "$HOST_WAYLAND" != yes ] || check_menu_window
    [ "$HOST_CLICKS" != yes ] || check_menu_clicks
    # A menu opened from GNOME's own menu may get the keyboard only once the shell's menu has let it go, and a
    # key pressed before then reaches nobody: Escape goes again while the menu shows.
    escape_closes() {
        host_menu_shown "$velmora_pid" || return 0
        xdotool key Escape
        ! host_menu_shown "$velmora_pid"
    }
    headless_poll escape_closes || fail "Escape did not close the menu"

    "$here/exported-menu.py" click "$service" "Preferences..." || fail "no Preferences... in the exported menu"
    prefs_shown() {
        PREFS_WINDOW=$(host_x xdotool search --onlyvisible --name '^Velmora Preferences$' 2>/dev/null) || return 1
        PREFS_WINDOW=${PREFS_WINDOW%%$'\n'*}
        [ -n "$PREFS_WINDOW" ]
    }
    headless_poll prefs_shown || fail "Preferences... opened no window"
    # Desktops match a window with its desktop entry by its class: the entry's name or StartupWMClass.
    local class icon
    class=$(host_x xprop -id "$PREFS_WINDOW" WM_CLASS | sed 's/.*= //')
    host_x xprop -id "$PREFS_WINDOW" _NET_WM_ICON >"$HEADLESS_DIR/icon.txt" 2>&1 || true
    icon=$(cut -c 1-60 "$HEADLESS_DIR/icon.txt")
    echo "preferences window: WM_CLASS $class, ${icon:+with an icon}"
    [ "$class" = "\"$service\", \"$service\"" ] || fail "the preferences window's class is $class"
    [[ $icon == *=* ]] || fail "the preferences window has no icon"
    # The panel shows the window's name and icon where it shows windows (the field's cursor blinks below).
    host_wait_still $(host_strip) || fail "the panel keeps changing with the preferences window open"
    headless_screenshot "$artifacts/$host-$HOST_STYLE-prefs.png"
    [ "$HOST_TRAY_ICON" != no ] || check_no_tray_icon
    local state
    state=$(ps -o stat= -p "$velmora_pid" || true)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ] || fail "velmora is no longer running"
    host_stop
}

check_style light
check_style dark
echo "velmora is right on $host"
