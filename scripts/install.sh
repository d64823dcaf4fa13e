#!/usr/bin/env bash
# Builds the program and installs it, stripped, with its desktop entry, metadata, icons,
# manual page and changelog. Works from a fresh clone, as root or as a user (through sudo
# when the prefix is not writable). Notes what it installed, and which folders it made, in
# the build folder for scripts/uninstall.sh.
# usage: scripts/install.sh            PREFIX=/opt/quinnet5 scripts/install.sh
#        (default prefix /usr/local; BUILD_DIR picks the build folder, default build)
set -euo pipefail
prefix=$(realpath -m "${PREFIX:-/usr/local}")
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need build
build_program

as_root=()
probe=$prefix
while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
[ -w "$probe" ] || as_root=(sudo)

# Which folders this install makes: stage it once, then see which of its folders are new.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >/dev/null
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\.||') | sort -r | while read -r dir; do
    [ -e "$dir" ] || echo "$dir"
done >"$build/quinnet5-made-folders.txt"

"${as_root[@]}" cmake --install "$build" --prefix "$prefix" --strip
cp "$build/install_manifest.txt" "$build/quinnet5-installed-files.txt"
echo "installed into $prefix; scripts/uninstall.sh takes it out again"
