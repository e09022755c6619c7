#!/usr/bin/env bash
# The layout check passes a small sound tree and fails each kind of fault put into a copy of it.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

sound() {
    rm -rf "$tree/src"
    mkdir -p "$tree/src/events" "$tree/src/platform/core/qt" "$tree/src/platform/ui"
    printf '#include <platform/ui/View.h>\n#include <vector>\n' >"$tree/src/events/Row.h"
    printf '#pragma once\n#include "Date.h"\n#include <string>\n' >"$tree/src/platform/core/Clock.h"
    printf '#pragma once\n' >"$tree/src/platform/core/Date.h"
    printf '#include "Clock.h"\n#include "qt/Bridge.h"\n#include <QObject>\n' >"$tree/src/platform/core/Clock.cpp"
    printf '#pragma once\n#include <QObject>\n' >"$tree/src/platform/core/qt/Bridge.h"
    printf '#pragma once\n#include <platform/core/Clock.h>\n' >"$tree/src/platform/ui/View.h"
}

expect() { # expect pass|fail DESCRIPTION FILE LINE
    sound
    [ -z "$3" ] || printf '%s\n' "$4" >>"$tree/src/$3"
    if "$check" "$tree/src" 2>/dev/null; then result=pass; else result=fail; fi
    if [ "$result" != "$1" ]; then
        echo "check-layout should $1 on: $2" >&2
        exit 1
    fi
}

expect pass "the sound tree" "" ""
expect fail "a Qt header in program code" events/Row.h '#include <QString>'
expect fail "an adapter header in program code" events/Row.h '#include <platform/core/qt/Bridge.h>'
expect fail "a Qt header in a facade header" platform/ui/View.h '#include <QWidget>'
expect fail "an adapter header in a facade header" platform/core/Clock.h '#include "qt/Bridge.h"'
expect fail "a concern including one above it" platform/core/Clock.cpp '#include <platform/ui/View.h>'
sound
mkdir -p "$tree/src/platform/ui/qt" && printf '#include <platform/ui/View.h>\n' >"$tree/src/platform/ui/qt/View.cpp"
if "$check" "$tree/src" 2>/dev/null; then
    echo "check-layout should fail on: a class whose .h and .cpp are in different folders" >&2
    exit 1
fi
echo "check-layout: every fault caught"
