#!/usr/bin/env bash
# Builds the Debian package from a built tree into a temporary folder and checks what a user would install:
# the files under /usr whatever the build's prefix (and no developer tool), the control fields, that the
# desktop entry, the metainfo and the icons are valid as installed, and that velmora run from the unpacked
# package writes an autostart entry that starts the helper beside it. Usage: package-test.sh CPACK BUILD-DIR VERSION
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
expected=("$prefix/bin/velmora" "$prefix/libexec/velmora-helper"
    "$prefix/share/applications/$app.desktop" "$prefix/share/metainfo/$app.metainfo.xml"
    "$prefix/share/icons/hicolor/scalable/apps/$app.svg" "$prefix/share/doc/velmora/copyright")
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" "$work/files" || fail "the package lacks $file"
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
for runtime in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6svg6 libqt6uitools6 libicu72 libical3 \
    qt6-qpa-plugins libc6 libstdc++6; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qxF "$runtime" || fail "Depends lacks $runtime"
done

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
# The autostart entry that velmora writes must start the helper where the package put it: velmora, run from
# the unpacked package with "Start at login" on, finds the helper relative to itself.
[ -x "$root$prefix/libexec/velmora-helper" ] || fail "the helper is not executable"
home=$work/home
mkdir -p "$home/config/velmora" "$home/runtime"
chmod 700 "$home/runtime"
printf '{"setupDone": true, "startAtLogin": true, "showIcon": true, "showEvents": false, "dateFormat": "HH:mm"}\n' \
    >"$home/config/velmora/settings.json"
printf 'denied\n' >"$home/config/velmora/calendar-access"
entry=$home/config/autostart/org.velmora.VelmoraHelper.desktop
# No session bus: nothing else on the machine sees it, and it ends when it is told to.
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime \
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
    [ "$exec_line" = "Exec=\"$root$prefix/libexec/velmora-helper\"" ] ||
        fail "the autostart entry does not start the packaged helper: $exec_line"
else
    cat "$work/velmora.log"
    fail "velmora from the package wrote no autostart entry"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "the package is complete"
