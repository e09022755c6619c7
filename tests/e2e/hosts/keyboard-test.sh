#!/usr/bin/env bash
# The menu from the keyboard, heard by a screen reader through AT-SPI (at-spi2-core on the session bus, Qt's
# bridge always on), on MATE: after a click on the item, Down gives today's cell the keyboard with a visible ring,
# heard by its date in a table named by its month; the arrows, Page Down and Home move the focused day, Tab goes
# on through the events, each heard with its title, time and location, to "Preferences..."; and the arrows and
# Return reach the events of a day nine days on.
# Usage: keyboard-test.sh VELMORA SOURCE-DIR ARTIFACT-DIR (exit status 77: skipped).
set -euo pipefail
velmora=$(realpath "$1") source=$(realpath "$2") artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/host-session"
if ! missing=$(host_available mate); then
    echo "SKIP: mate: $missing is not installed (scripts/install-deps installs it)"
    exit 77
fi
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "SKIP: AT-SPI for Python is not installed (scripts/install-deps installs it)"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed (scripts/install-deps installs it)"; exit 77; }

rm -rf "$artifacts"
mkdir -p "$artifacts"
trap host_stop EXIT
fail() {
    echo "FAIL: $*"
    cat "$HEADLESS_DIR/velmora.log" 2>/dev/null || true
    exit 1
}
host_prepare() {
    host_install_velmora "$velmora" "$source"
    local later
    later=$(date -u -d "$(date -d '+9 days' +%F) 10:00" +%Y%m%dT%H%M00Z)
    printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 "PRODID:-//Velmora tests//EN" "X-WR-CALNAME:Plans" \
        BEGIN:VEVENT UID:planning@velmora.test "DTSTART:$later" DURATION:PT1H "SUMMARY:Quarterly planning" \
        END:VEVENT END:VCALENDAR >"$XDG_DATA_HOME/velmora/calendars/plans.ics"
}
host_start mate light "$artifacts/session" || fail "the desktop did not start"
# The screen reader listens before Velmora starts, as Qt asks at its start who listens.
/usr/bin/python3 "$here/keyboard-and-screen-reader.py" "$artifacts" "Team stand-up" "Quarterly planning" &
reader=$!
headless_poll test -e "$artifacts/listening" || fail "the screen reader's side did not start"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 headless_spawn velmora "$velmora"
host_wait_item || fail "no item in the panel"
host_find_icon || fail "no icon in the item"
host_icon_centre >"$artifacts/item.new"
mv "$artifacts/item.new" "$artifacts/item"
wait "$reader" || fail "the keyboard path"
echo "the keyboard and a screen reader get through Velmora's menu"
