#!/usr/bin/env bash
# Builds the Debian package and, with --install, installs it with apt-get, which brings in
# what the program needs (as root, or through sudo).
# usage: scripts/package.sh [--install]     (BUILD_DIR as for install.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

EXTRA_PACKAGES="dpkg-dev file" scripts/deps.sh build
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target quinnet5
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$(ls "$build"/quinnet5_*.deb | head -n 1)")
echo "built $deb"
if [ "${1:-}" = --install ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get install -y "$deb"
fi
