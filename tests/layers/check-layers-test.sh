#!/usr/bin/env bash
# The layer check on small trees: what it must refuse, naming file and line,
# and what it must let through.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# One case: a fresh tree of the given files ("path|contents"), the expected
# exit status and, for a refusal, the "file:line" it must name.
expect() {
    local name=$1 status=$2 where=$3
    shift 3
    rm -rf "${tree:?}"/*
    for file in "$@"; do
        mkdir -p "$tree/$(dirname "${file%%|*}")"
        printf '%b' "${file#*|}" >"$tree/${file%%|*}"
    done
    local out
    out=$("$check" "$tree" 2>&1)
    local got=$?
    if [[ $got -ne $status ]] || [[ -n $where && $out != *"$where"* ]]; then
        echo "FAIL $name: status $got, output: $out"
        failures=$((failures + 1))
    else
        echo "PASS $name"
    fi
}

expect "downward includes pass" 0 "" \
    'station/Shell.cpp|#include "live/LiveMenu.h"\n#include "core/Rules.h"\n' \
    'live/LiveMenu.h|#include "race/ScreenModel.h"\n#include "app/StationContext.h"\n' \
    'race/ScreenModel.h|#include <QString>\n#include "Local.h"\n' \
    'main.cpp|#include "station/Startup.h"\n'
expect "the core reaching the data layer" 1 "core/Rules.h:2" \
    'core/Rules.h|#pragma once\n#include "db/Query.h"\n'
expect "a subsystem reaching the main window" 1 "config/Menu.cpp:3" \
    'config/Menu.cpp|#include "config/Menu.h"\n#include "app/uDM.h"\n  #  include "station/uPrincipal.h"\n'
expect "the race reaching a subsystem" 1 "race/desk/Panel.cpp:1" \
    'race/desk/Panel.cpp|#include "net/Companions.h"\n'
expect "one subsystem reaching another" 1 "registration/uCad.cpp:1" \
    'registration/uCad.cpp|#include "reports/Form.h"\n'
expect "a folder outside the order" 1 "extras/Thing.cpp" \
    'extras/Thing.cpp|#include "core/Rules.h"\n'
expect "the program reaching back is fine, an include of it is not" 1 "app/Start.cpp:1" \
    'app/Start.cpp|#include "station/Startup.h"\n' \
    'main.cpp|#include "app/Start.h"\n'

exit $((failures > 0))
