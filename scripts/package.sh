#!/usr/bin/env bash
# Builds the Debian package vud-station_<version>_amd64.deb from the build in
# build/ (or $VUD_BUILD_DIR); the package's path is the last line printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${VUD_BUILD_DIR:-$root/build}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/vud-station_${version}_amd64.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB) >&2
[ -f "$deb" ] || { echo "cpack made no $deb" >&2; exit 1; }
echo "$deb"
