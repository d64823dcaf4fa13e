#!/usr/bin/env bash
# Builds the Debian package and, with --install, installs it with apt-get, which brings in
# what the program needs (as root, or through sudo).
# usage: scripts/package.sh [--install]     (BUILD_DIR as for run.sh)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need package
build_program
rm -f "$build"/quinnet5_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$(ls "$build"/quinnet5_*.deb)")
echo "built $deb"
if [ "${1:-}" = --install ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
fi
