#!/usr/bin/env bash
# Builds the Debian package from a built tree into a temporary folder and checks what a user would install:
# the files under /usr whatever the build's prefix (and no developer tool), the control fields, that the
# desktop entry, the metainfo and the icons are valid as installed, that velmora run from the unpacked
# package writes an autostart entry that starts the helper, and that an upgrade in a scratch root from a
# package of the previous layout (under /usr/local) keeps start at login working.
# Usage: package-test.sh CPACK BUILD-DIR VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3
prefix=/usr
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
debs=("$work"/out/velmora_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one velmora_*.deb, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The file list, as absolute paths.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' >"$work/files"
app=org.velmora.Velmora
expected=("$prefix/bin/velmora" "$prefix/bin/velmora-helper"
    "$prefix/share/applications/$app.desktop" "$prefix/share/metainfo/$app.metainfo.xml"
    "$prefix/share/icons/hicolor/scalable/apps/$app.svg" "$prefix/share/doc/velmora/copyright"
    "$prefix/share/doc/velmora/changelog.gz" "$prefix/share/man/man1/velmora.1.gz"
    "$prefix/share/man/man1/velmora-helper.1.gz")
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
# The calendar sources' modules, in the package's own folder of libraries.
for module in network.so thunderbird.so eds.so; do
    grep -qE "^$prefix/lib/([^/]+/)?velmora/$module\$" "$work/files" || fail "the package lacks the module $module"
done
grep -q 'velmora-render' "$work/files" && fail "the package holds the developer tool: $(grep velmora-render "$work/files")"
# Nothing but the prefix and the folders above it.
outside=$(awk -v p="$prefix" '$0 != "" && index(p "/", $0 "/") != 1 && index($0, p "/") != 1' "$work/files")
[ -z "$outside" ] || fail "the package writes outside $prefix: $outside"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
names() { tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//'; }
for runtime in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6svg6 libqt6uitools6 libicu72 libical3 \
    libc6 libstdc++6 xdg-utils; do
    echo "$depends" | names | grep -qxF "$runtime" || fail "Depends lacks $runtime"
done
duplicates=$(echo "$depends" | names | sort | uniq -d)
[ -z "$duplicates" ] || fail "Depends names twice: $duplicates"
echo "$depends" | names | grep -qxF qt6-qpa-plugins && fail "Depends names qt6-qpa-plugins, whose plugins velmora never loads"
[ "$(field Recommends)" = "notification-daemon, xwayland" ] || fail "Recommends is '$(field Recommends)'"

# The installed files themselves.
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root$prefix/share/applications/$app.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=velmora' "$root$prefix/share/applications/$app.desktop" || fail "the desktop entry does not start velmora"
appstreamcli validate --no-net "$root$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
grep -q "<release version=\"$version\"" "$root$prefix/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo has no release $version"
for size in "${sizes[@]}"; do
    png=$root$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
    [ -f "$png" ] || continue
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
for program in velmora velmora-helper; do
    got=$(ASAN_OPTIONS=detect_leaks=0 "$root$prefix/bin/$program" --version)
    [ "$got" = "$program $version" ] || fail "$program --version says '$got'"
done
# The autostart entry that velmora writes must start the helper wherever the installation lies: velmora, run
# from the unpacked package with "Start at login" on, names the helper beside it by name, as PATH finds it.
[ -x "$root$prefix/bin/velmora-helper" ] || fail "the helper is not executable"
home=$work/home
mkdir -p "$home/config/velmora" "$home/runtime"
chmod 700 "$home/runtime"
printf '{"setupDone": true, "startAtLogin": true, "showIcon": true, "showEvents": false, "dateFormat": "HH:mm"}\n' \
    >"$home/config/velmora/settings.json"
printf 'denied\n' >"$home/config/velmora/calendar-access"
entry=$home/config/autostart/org.velmora.VelmoraHelper.desktop
# No session bus: nothing else on the machine sees it, and it ends when it is told to.
PATH=$root$prefix/bin:$PATH HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime \
    DBUS_SESSION_BUS_ADDRESS=unix:path=$home/no-bus QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$root$prefix/bin/velmora" >"$work/velmora.log" 2>&1 &
velmora=$!
# The entry is written during the launch; only a hang reaches the deadline.
for _ in $(seq 600); do
    [ -s "$entry" ] && break
    kill -0 "$velmora" 2>/dev/null || break
    sleep 0.1
done
kill "$velmora" 2>/dev/null || true
wait "$velmora" 2>/dev/null || true
if [ -s "$entry" ]; then
    exec_line=$(grep '^Exec=' "$entry" || true)
    [ "$exec_line" = 'Exec="velmora-helper"' ] || fail "the autostart entry does not name the helper: $exec_line"
else
    cat "$work/velmora.log"
    fail "velmora from the package wrote no autostart entry"
fi

# An upgrade from the previous layout in a scratch root: that package put velmora under /usr/local and the
# helper in /usr/local/libexec, and its velmora wrote that path into each user's autostart entry.
scratch=$work/scratch
# The users' own steps of the repair must reach their homes in it.
chmod 755 "$work"
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates" "$scratch/etc" "$scratch/opt/own"
touch "$scratch/var/lib/dpkg/status"
old=$work/old
mkdir -p "$old/DEBIAN" "$old/usr/local/bin" "$old/usr/local/libexec"
cp "$root$prefix/bin/velmora" "$old/usr/local/bin/velmora"
cp "$root$prefix/bin/velmora-helper" "$old/usr/local/libexec/velmora-helper"
printf 'Package: velmora\nVersion: 0.1.0\nArchitecture: %s\nMaintainer: %s\nDescription: %s\n' \
    "$(field Architecture)" "$(field Maintainer)" "the previous layout" >"$old/DEBIAN/control"
dpkg-deb --root-owner-group --build "$old" "$work/old.deb" >/dev/null
helper_entry=org.velmora.VelmoraHelper.desktop
# ann's entry names the old helper; bob's names a helper of his own, which stays.
printf 'ann:x:4242:4242::/home/ann:/bin/sh\nbob:x:4243:4243::/home/bob:/bin/sh\n' >"$scratch/etc/passwd"
cp /bin/true "$scratch/opt/own/velmora-helper"
for user in ann:4242:/usr/local/libexec bob:4243:/opt/own; do
    IFS=: read -r name uid folder <<<"$user"
    mkdir -p "$scratch/home/$name/.config/autostart"
    printf '[Desktop Entry]\nType=Application\nName=Velmora\nExec="%s/velmora-helper"\nX-Mine=kept\n' "$folder" \
        >"$scratch/home/$name/.config/autostart/$helper_entry"
    chown -R "$uid:$uid" "$scratch/home/$name"
done
# No maintainer script can run inside an empty root: dpkg runs them outside it, with DPKG_ROOT naming it.
install_in_scratch() {
    dpkg --root="$scratch" --force-script-chrootless --force-depends --force-not-root --log=/dev/null -i "$1" \
        >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not install $(basename "$1")"; }
}
install_in_scratch "$work/old.deb"
install_in_scratch "$deb"
[ -e "$scratch/usr/local/libexec/velmora-helper" ] && fail "the upgrade left the old helper"
ann=$scratch/home/ann/.config/autostart/$helper_entry
exec_line=$(grep '^Exec=' "$ann" || true)
helper=${exec_line#Exec=}
helper=${helper//\"/}
case $helper in
/*) helper=$scratch$helper ;;
*) helper=$scratch$prefix/bin/$helper ;;
esac
if [ -x "$helper" ]; then
    # The helper starts velmora (a stand-in here) as at the next login.
    printf '#!/bin/sh\ntouch %s\n' "$work/velmora-started" >"$work/velmora-stand-in"
    chmod +x "$work/velmora-stand-in"
    VELMORA_BIN=$work/velmora-stand-in DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus ASAN_OPTIONS=detect_leaks=0 \
        "$helper" >>"$work/helper.log" 2>&1 || true
    for _ in $(seq 100); do
        [ -e "$work/velmora-started" ] && break
        sleep 0.1
    done
    [ -e "$work/velmora-started" ] || { cat "$work/helper.log"; fail "the helper of the upgraded entry started no velmora"; }
else
    fail "after the upgrade, the autostart entry starts nothing: $exec_line"
fi
grep -qx 'X-Mine=kept' "$ann" || fail "the repair lost the user's own lines: $(cat "$ann")"
[ "$(stat -c %u "$ann")" = 4242 ] || fail "the repaired entry belongs to $(stat -c %U "$ann"), not its user"
grep -qx 'Exec="/opt/own/velmora-helper"' "$scratch/home/bob/.config/autostart/$helper_entry" ||
    fail "the upgrade changed an entry whose helper is there"

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "the package is complete"
