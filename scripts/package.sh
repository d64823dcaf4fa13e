#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools (dpkg-buildpackage, debhelper) from a
# copy of the source in the build folder, where the .deb, the source package and the build
# logs land; with --install, installs it with apt-get, which brings in what the program
# needs (as root, or through sudo).
# usage: scripts/package.sh [--install]     (BUILD_DIR as for run.sh)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need package
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
out=$(realpath -m "$build/package")
rm -rf "$out"
mkdir -p "$out/quinnet5-$version"
# The project's own files as they stand, committed or not (a file deleted since is left
# out), without any build folder; a copy that is no git checkout is taken whole, less its
# build folders.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$top" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            [ -e "$file" ] && printf '%s\0' "$file"
        done | xargs -0 cp --parents -t "$out/quinnet5-$version"
else
    tar -C "$top" --exclude=./build --exclude='./build-*' --exclude="./$build" -cf - . |
        tar -C "$out/quinnet5-$version" -xf -
fi
(cd "$out/quinnet5-$version" && dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) || {
    tail -n 40 "$out/build.log" >&2
    echo "package.sh: dpkg-buildpackage failed; its whole output: $out/build.log" >&2
    exit 1
}
deb=$out/quinnet5_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
echo "built $deb"
if [ "${1:-}" = --install ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
fi
