#!/usr/bin/env bash
# Fails, naming file and line, when a folder of src/ includes one above it.
# The order, lowest first (README, "Layout"):
#   core → db → backup → platform → app → race → subsystems → station → main.cpp
# The subsystems share one level and never include one another.
# Usage: check-layers.sh [src folder]   (default: the src/ beside this script)
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
cd "$src"

find . -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort |
    { mapfile -t files; ((${#files[@]})) || exit 0; awk '
    BEGIN {
        n = split("core db backup platform app race", low, " ")
        for (i = 1; i <= n; i++) level[low[i]] = i - 1
        split("registration knockout reports net config media live", subsystems, " ")
        for (i in subsystems) level[subsystems[i]] = n
        level["station"] = n + 1
        level["."] = n + 2  # main.cpp
        status = 0
    }
    FNR == 1 {
        from = index(FILENAME, "/") ? substr(FILENAME, 1, index(FILENAME, "/") - 1) : "."
        if (!(from in level)) {
            printf "%s: folder '\''%s'\'' has no place in the layer order\n", FILENAME, from > "/dev/stderr"
            status = 1
        }
    }
    !(from in level) { next }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
        included = $0
        sub(/^[^"]*"/, "", included)
        sub(/".*$/, "", included)
        # A name without a folder is the including file'\''s own folder.
        if (!index(included, "/")) next
        to = substr(included, 1, index(included, "/") - 1)
        if (!(to in level)) next
        if (level[to] > level[from]) {
            printf "%s:%d: '\''%s'\'' includes \"%s\" from '\''%s'\'', a higher layer\n", FILENAME, FNR, from, included, to > "/dev/stderr"
            status = 1
        } else if (level[to] == n && level[from] == n && to != from) {
            printf "%s:%d: subsystem '\''%s'\'' includes \"%s\" from subsystem '\''%s'\''\n", FILENAME, FNR, from, included, to > "/dev/stderr"
            status = 1
        }
    }
    END { exit status }
    ' "${files[@]}"; }
