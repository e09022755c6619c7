#!/usr/bin/env bash
# What velmora and velmora-helper answer on their command line, with no display and no session bus: --help
# and --version print and end with 0, anything they do not take ends with 2 and one line saying so.
# Usage: command-line-test.sh VELMORA VELMORA-HELPER VERSION
set -uo pipefail
velmora=$1 helper=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# program | arguments | status | what standard output holds (a grep pattern; empty: nothing) | fault lines
cases=(
    "$velmora|--version|0|^velmora $version\$|0"
    "$velmora|-v|0|^velmora $version\$|0"
    "$velmora|--help|0|^Usage: velmora \[options\]\$|0"
    "$velmora|-h|0|--version|0"
    "$velmora|--bogus|2||1"
    "$velmora|stray|2||1"
    "$helper|--version|0|^velmora-helper $version\$|0"
    "$helper|--help|0|--timeout <seconds>|0"
    "$helper|--timeout|2||1"
    "$helper|-platform offscreen|2||1"
    "$helper|--bogus|2||1"
)
for case in "${cases[@]}"; do
    IFS='|' read -r program arguments status pattern faults <<<"$case"
    read -ra words <<<"$arguments"
    # No display and no bus: what is asked here must not need them, and nothing may start.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus \
        timeout 20 "$program" "${words[@]}" >"$work/out" 2>"$work/err"
    got=$?
    name="$(basename "$program") $arguments"
    [ "$got" = "$status" ] || { echo "FAIL: $name ended with $got, not $status"; failures=$((failures + 1)); }
    if [ -n "$pattern" ]; then
        grep -qe "$pattern" "$work/out" || { echo "FAIL: $name printed: $(cat "$work/out")"; failures=$((failures + 1)); }
    elif [ -s "$work/out" ]; then
        echo "FAIL: $name printed on standard output: $(cat "$work/out")"
        failures=$((failures + 1))
    fi
    lines=$(grep -c . "$work/err")
    if [ "$lines" != "$faults" ] || { [ "$faults" != 0 ] && ! grep -q "^$(basename "$program"): " "$work/err"; }; then
        echo "FAIL: $name wrote $lines line(s) on standard error, not $faults: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "${#cases[@]} command lines answered as expected"
