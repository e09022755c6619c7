#!/usr/bin/env bash
# Velmora in a real panel: MATE's panel on a virtual display hosts Velmora's StatusNotifierItem. Checks that
# the panel draws Velmora's label (the item grows when the pattern makes the label longer, and follows the
# clock), that Activate opens the menu under the panel, and that Velmora still runs afterwards. Keeps the
# screenshot with the open menu. Usage: real-panel-test.sh VELMORA ARTIFACT-DIR (exit status 77: skipped).
set -euo pipefail
velmora=$1 artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in mate-panel Xvfb import convert gdbus gsettings dbus-daemon dbus-update-activation-environment; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps --headless)"; exit 77; }
done
. "$here/../../scripts/headless-session"

rm -rf "$artifacts"
mkdir -p "$artifacts"
session=$artifacts/session
trap headless_session_stop EXIT
headless_session_start "$session"

fail() {
    echo "FAIL: $*"
    headless_screenshot "$artifacts/real-panel.png" 2>/dev/null && echo "screenshot: $artifacts/real-panel.png"
    echo "--- velmora's output:"
    cat "$session/velmora.log"
    exit 1
}

# The store as the preferences window leaves it; saved by renaming, as the program and most editors do.
store=$XDG_CONFIG_HOME/velmora/settings.json
write_pattern() {
    mkdir -p "$(dirname "$store")"
    printf '{"setupDone": true, "showIcon": true, "showEvents": false, "startAtLogin": false, "dateFormat": "%s"}\n' \
        "$1" >"$store.new"
    mv "$store.new" "$store"
}
box_width() { echo "${1%%x*}"; }

# The item once the panel has drawn it the same way twice in a row.
settled_item() {
    headless_item_box || return 1
    cp "$session/now-panel.png" "$session/previous-panel.png"
    headless_item_box && [ -z "$(headless_changed_box "$session/previous-panel.png" "$session/now-panel.png")" ]
}

write_pattern "'VELMORA'"
headless_spawn velmora "$velmora"
velmora_pid=$HEADLESS_PID
headless_wait_item org.velmora.Velmora || fail "Velmora's item did not appear in the panel"
headless_poll settled_item || fail "Velmora's item keeps changing under a fixed pattern"
short=$HEADLESS_ITEM_BOX
echo "item with 'VELMORA': $short"

write_pattern "'VELMORA' HH:mm:ss"
grown() { headless_item_box && [ "$(box_width "$HEADLESS_ITEM_BOX")" -ge $(($(box_width "$short") + 20)) ]; }
headless_poll grown || fail "the item did not grow with the longer pattern (still $HEADLESS_ITEM_BOX)"
echo "item with 'VELMORA' HH:mm:ss: $HEADLESS_ITEM_BOX"

cp "$session/now-panel.png" "$session/earlier-panel.png"
ticked() { headless_item_box && [ -n "$(headless_changed_box "$session/earlier-panel.png" "$session/now-panel.png")" ]; }
headless_poll ticked || fail "the label did not follow the clock"

# A click: the menu opens under the panel, at the item.
headless_open_menu org.velmora.Velmora || fail "no menu opened on Activate"
menu_box=$HEADLESS_MENU_BOX
headless_screenshot "$artifacts/real-panel.png"
echo "menu: $menu_box below the panel"
echo "screenshot: $artifacts/real-panel.png"
menu_top=${menu_box##*+}
menu_left=${menu_box#*+}
menu_left=${menu_left%+*}
[ "$menu_top" -le 4 ] || fail "the menu opened ${menu_top} pixels below the panel"
[ "$menu_left" -le $((HEADLESS_ITEM_X + 16)) ] && [ "$menu_left" -ge $((HEADLESS_ITEM_X - 16)) ] ||
    fail "the menu opened at x $menu_left, away from the item at x $HEADLESS_ITEM_X"

state=$(ps -o stat= -p "$velmora_pid" || true)
[ -n "$state" ] && [ "${state#Z}" = "$state" ] || fail "velmora is no longer running"
echo "velmora ran in the real panel"
