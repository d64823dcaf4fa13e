#!/usr/bin/env bash
# Builds the Debian package twice, each from a clean clone of this checkout's last commit in
# a folder of its own with a different name and depth, the second a little later and with
# every file's time changed: the two .debs must be the same, byte for byte.
# usage: reproducible.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_in() {  # FOLDER: a clean clone there, and its package
    git clone --quiet "$top" "$1"
    BUILD_DIR=build "$1/scripts/package.sh" >/dev/null
}
build_in "$work/one/quinnet5"
sleep 2
git clone --quiet "$top" "$work/another/deeper/src"
find "$work/another/deeper/src" -path '*/.git' -prune -o -exec touch -h -d '2031-03-04 05:06:07' {} +
BUILD_DIR=build "$work/another/deeper/src/scripts/package.sh" >/dev/null

first=$(find "$work/one/quinnet5/build/package" -maxdepth 1 -name 'quinnet5_*.deb')
second=$(find "$work/another/deeper/src/build/package" -maxdepth 1 -name 'quinnet5_*.deb')
if cmp "$first" "$second"; then
    echo "ok: the same package twice: $(sha256sum <"$first" | cut -d' ' -f1) $(basename "$first")"
else
    echo "FAIL: the two builds differ" >&2
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
    exit 1
fi
