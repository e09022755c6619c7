#!/usr/bin/env bash
# Velmora on one desktop, as a new user meets it, in the desktop's light and its dark style: the icon
# stands out from the panel (contrast at least 3:1), the panel draws the label where it draws labels, one
# click at the item's place shows the month and the next events (Velmora's own menu, or the panel's
# drawing of the exported menu and from there the full menu), every popup lies inside the work area and
# beside the click, and the preferences window carries Velmora's icon and the class of its desktop entry.
# Usage: host-test.sh HOST VELMORA SOURCE-DIR ARTIFACT-DIR (HOST: mate, xfce-tray, xfce-indicator, gnome,
# plasma, trayer). Keeps a screenshot of each style with the menu open. Exit status 77: skipped.
set -euo pipefail
host=$1 velmora=$(realpath "$2") source=$(realpath "$3") artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/host-session"
if ! missing=$(host_available "$host"); then
    echo "SKIP: $host: $missing is not installed (scripts/install-deps installs it)"
    exit 77
fi

rm -rf "$artifacts"
mkdir -p "$artifacts"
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

# Velmora as installed: its desktop entry and icon where desktops find them, calendar access granted, and
# a calendar with an event later today (or early tomorrow, late in the evening) and one tomorrow.
host_prepare() {
    local applications=$XDG_DATA_HOME/applications icons=$XDG_DATA_HOME/icons/hicolor/scalable/apps
    mkdir -p "$applications" "$icons" "$XDG_CONFIG_HOME/velmora" "$XDG_DATA_HOME/velmora/calendars"
    sed "s|^Exec=.*|Exec=$velmora|" "$source/src/resources/$service.desktop" >"$applications/$service.desktop"
    cp "$source/src/resources/icons/$service.svg" "$icons/"
    echo granted >"$XDG_CONFIG_HOME/velmora/calendar-access"
    write_settings "EEE h:mm aa"
    local soon tomorrow
    soon=$(date -u -d '+2 hours' +%Y%m%dT%H0000Z)
    tomorrow=$(date -u -d 'tomorrow 10:00' +%Y%m%dT%H%M00Z)
    printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 "PRODID:-//Velmora tests//EN" "X-WR-CALNAME:Work" \
        BEGIN:VEVENT UID:standup@velmora.test "DTSTART:$soon" DURATION:PT30M "SUMMARY:Team stand-up" \
        "LOCATION:Room 4" END:VEVENT BEGIN:VEVENT UID:review@velmora.test "DTSTART:$tomorrow" DURATION:PT1H \
        "SUMMARY:Design review" END:VEVENT END:VCALENDAR >"$XDG_DATA_HOME/velmora/calendars/work.ics"
}

# The store as the preferences window leaves it; saved by renaming, as the program does.
write_settings() {
    local store=$XDG_CONFIG_HOME/velmora/settings.json
    printf '{"setupDone": true, "showIcon": true, "showEvents": true, "startAtLogin": false, "dateFormat": "%s"}\n' \
        "$1" >"$store.new"
    mv "$store.new" "$store"
}

# Velmora's visible windows: one line each, "ID X Y W H NAME".
velmora_windows() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$velmora_pid" 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | awk -v id="$window" '
            /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            /^  Width/ { w = $NF } /^  Height/ { h = $NF }
            /xwininfo: Window id/ { sub(/.*"/, ""); name = $0 }
            END { print id, x, y, w, h }'
    done
}

# Velmora's menu, once shown: MENU_GEOMETRY "X Y W H". The tray icon and other small windows are not it.
menu_shown() {
    local id x y w h
    while read -r id x y w h; do
        if [ "${w:-0}" -ge 160 ] && [ "${h:-0}" -ge 150 ]; then
            MENU_GEOMETRY="$x $y $w $h"
            return 0
        fi
    done < <(velmora_windows)
    return 1
}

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
    headless_screenshot "$HEADLESS_DIR/closed.png"
    xdotool mousemove "$click_x" "$click_y" click 1
}

check_style() {
    HOST_STYLE=$1
    host_start "$host" "$HOST_STYLE" "$artifacts/session-$HOST_STYLE" || fail "the desktop did not start"
    headless_spawn velmora "$velmora"
    velmora_pid=$HEADLESS_PID
    host_wait_item || fail "no item in the panel"

    host_find_icon || fail "no icon in the item"
    echo "$host, $HOST_STYLE style: item ${HOST_ITEM_BOX// /,} (w,h,x,y); icon at ${HOST_ICON// /,} (x,y,size)," \
        "contrast $HOST_ICON_CONTRAST:1"
    awk -v c="$HOST_ICON_CONTRAST" 'BEGIN { exit !(c >= 3) }' ||
        fail "the icon's contrast with the panel is $HOST_ICON_CONTRAST:1"

    if [ "$HOST_LABEL" = yes ]; then
        local width=${HOST_ITEM_BOX%% *}
        write_settings "EEE h:mm:ss aa 'VELMORA VELMORA'"
        grown() { host_item_settled && [ "${HOST_ITEM_BOX%% *}" -ge $((width + 40)) ]; }
        headless_poll grown || fail "the label did not grow with a longer pattern (${HOST_ITEM_BOX})"
        # With seconds in the pattern, the label follows the clock.
        cp "$HEADLESS_DIR/item.png" "$HEADLESS_DIR/earlier.png"
        ticked() {
            headless_screenshot "$HEADLESS_DIR/now.png"
            [ -n "$(host_changed "$HEADLESS_DIR/earlier.png" "$HEADLESS_DIR/now.png" $(host_strip))" ]
        }
        headless_poll ticked || fail "the label did not follow the clock"
        write_settings "EEE h:mm aa"
        host_wait_item || fail "the item did not come back to its short label"
        echo "label: the item grows from $width to more than $((width + 40)) pixels with a longer pattern, and ticks"
    fi

    local click_x click_y
    click_item
    if [ "$HOST_CLICK" = menu ]; then
        headless_poll menu_shown || fail "a click on the item opened no menu"
        check_popup "menu" "$click_x" "$MENU_GEOMETRY"
    else
        host_menu_box=
        headless_poll host_menu_settled || fail "a click on the item showed no menu"
        local w h x y
        read -r w h x y <<<"$host_menu_box"
        check_popup "the panel's menu" "$click_x" "$x $y $w $h"
        local exported
        exported=$("$here/exported-menu.py" labels "$service") || fail "no exported menu"
        [[ $exported == *"Team stand-up"* ]] || fail "the exported menu has no events"
        echo "$exported" | sed 's/^/  exported: /'
        headless_screenshot "$artifacts/$host-$HOST_STYLE-exported.png"
        # Its first entry, "Open Velmora", opens the full menu.
        click_x=$((x + w / 3))
        xdotool mousemove "$click_x" $((y + 18)) click 1
        headless_poll menu_shown || fail "Open Velmora opened no menu"
        check_popup "menu" "$click_x" "$MENU_GEOMETRY"
    fi
    host_wait_still || fail "the screen keeps changing with the menu open"
    headless_screenshot "$artifacts/$host-$HOST_STYLE.png"
    echo "screenshot: $artifacts/$host-$HOST_STYLE.png"
    xdotool key Escape
    menu_closed() { ! menu_shown; }
    headless_poll menu_closed || fail "Escape did not close the menu"

    "$here/exported-menu.py" click "$service" "Preferences..." || fail "no Preferences... in the exported menu"
    prefs_shown() {
        PREFS_WINDOW=$(xdotool search --onlyvisible --name '^Velmora Preferences$' 2>/dev/null) || return 1
        PREFS_WINDOW=${PREFS_WINDOW%%$'\n'*}
        [ -n "$PREFS_WINDOW" ]
    }
    headless_poll prefs_shown || fail "Preferences... opened no window"
    # Desktops match a window with its desktop entry by its class: the entry's name or StartupWMClass.
    local class icon
    class=$(xprop -id "$PREFS_WINDOW" WM_CLASS | sed 's/.*= //')
    xprop -id "$PREFS_WINDOW" _NET_WM_ICON >"$HEADLESS_DIR/icon.txt" 2>&1 || true
    icon=$(cut -c 1-60 "$HEADLESS_DIR/icon.txt")
    echo "preferences window: WM_CLASS $class, ${icon:+with an icon}"
    [ "$class" = "\"$service\", \"$service\"" ] || fail "the preferences window's class is $class"
    [[ $icon == *=* ]] || fail "the preferences window has no icon"
    # The panel shows the window's name and icon where it shows windows (the field's cursor blinks below).
    host_wait_still $(host_strip) || fail "the panel keeps changing with the preferences window open"
    headless_screenshot "$artifacts/$host-$HOST_STYLE-prefs.png"
    local state
    state=$(ps -o stat= -p "$velmora_pid" || true)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ] || fail "velmora is no longer running"
    host_stop
}

check_style light
check_style dark
echo "velmora is right on $host"
