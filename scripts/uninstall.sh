#!/usr/bin/env bash
# Takes out what scripts/install.sh put in: its files, then the folders it made, if they
# are empty; folders that were there before stay.
# usage: scripts/uninstall.sh            (BUILD_DIR as for install.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
files=$build/quinnet5-installed-files.txt
folders=$build/quinnet5-made-folders.txt
[ -f "$files" ] || { echo "nothing to uninstall: $files is missing (run scripts/install.sh)" >&2; exit 1; }

as_root=()
while read -r file; do
    [ -e "$file" ] && [ ! -w "$(dirname "$file")" ] && as_root=(sudo) && break
done <"$files"

"${as_root[@]}" xargs -d '\n' rm -fv <"$files"
# Deepest first, and only when empty.
while read -r dir; do
    [ -d "$dir" ] && "${as_root[@]}" rmdir --ignore-fail-on-non-empty -v "$dir"
done <"$folders"
rm -f "$files" "$folders"
