#!/usr/bin/env bash
# Configures and builds the station in build/ (or $VUD_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VUD_BUILD_DIR:-$root/build}
launcher=()
# Rebuilds after a branch switch or in a second build folder reuse the objects.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j2
