#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Builds the Debian package with Debian's own tools (dpkg-buildpackage, debhelper) from the
# files git tracks, with their uncommitted changes, exported into a folder of its own; the
# .deb, the source package, the unpacked source and the build log land in
# BUILD_DIR/package. With --install, installs the .deb with apt-get, which brings in what
# the program needs (as root, or through sudo).
# usage: scripts/package.sh [--install]     (BUILD_DIR as for run.sh)
#
# It may run as root in a folder others can reach, so it follows no link it did not make
# and removes only what it made: a build folder or an earlier result that is a link, that
# belongs to another user, or that it did not make, is refused, not replaced.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

refuse() {
    echo "package.sh: $*" >&2
    exit 1
}
case ${1:-} in
    '' | --install) ;;
    *) refuse "unknown option '$1' (usage: scripts/package.sh [--install])" ;;
esac
need package
git -C "$top" rev-parse --verify --quiet HEAD >/dev/null ||
    refuse "$top is no git checkout with a commit: the package is built from what git tracks"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)

# The build folder: one of ours, made here if missing, which no other user may write to,
# nor any folder above it (nor above the checkout, whose sources the build reads by path):
# else another user could put a folder of theirs in its place as it builds.
trusted_path "$top" ||
    refuse "the checkout $top is not safe from other users; clone it where only you can write"
[ -L "$build" ] && refuse "$build is a symbolic link; give BUILD_DIR a real folder"
# Before it is made, so that mkdir follows no folder of another user's, and once it is.
trusted_path "$build" || refuse "give BUILD_DIR a folder that only you can change"
[ -e "$build" ] || mkdir -p -- "$build"
{ [ -d "$build" ] && [ ! -L "$build" ]; } || refuse "$build is not a folder"
[ -O "$build" ] || refuse "$build belongs to another user; give BUILD_DIR a folder of yours"
(($(stat -c '0%a' -- "$build") & 8#0002)) &&
    refuse "$build can be written by every user; give BUILD_DIR a folder only you can write to"
trusted_path "$build" || refuse "give BUILD_DIR a folder that only you can change"

# One run at a time in a build folder.
lock=$build/package.lock
[ -L "$lock" ] && refuse "$lock is a symbolic link"
exec 9>>"$lock"
flock -n 9 || refuse "another package.sh is building in $build; try again once it ends"

# The result's folder: replaced only when an earlier run made it.
out=$build/package
stamp=.made-by-package.sh
if [ -L "$out" ] || { [ -e "$out" ] && ! { [ -d "$out" ] && [ -O "$out" ] && [ -f "$out/$stamp" ]; }; }; then
    refuse "$out was not made by this script; move it away or give BUILD_DIR another folder"
fi

work=$(mktemp -d "$build/package.XXXXXX")
[[ $work = /* ]] || work=$top/$work
trap 'rm -rf -- "$work"' EXIT
trap 'echo "package.sh: interrupted; nothing was kept" >&2; exit 130' INT TERM HUP
chmod 755 "$work"
: >"$work/$stamp"

# Only what git holds: the last commit, then the tracked files' uncommitted changes as a
# patch, which git applies in the export alone (a link in the work tree is a link in the
# patch, never followed). Nothing is written to the checkout.
source_dir=$work/quinnet5-$version
git -C "$top" archive --format=tar --prefix="quinnet5-$version/" HEAD | tar -C "$work" -xf -
git -C "$top" --no-optional-locks diff --binary --no-ext-diff --no-textconv HEAD >"$work/changes.patch"
if [ -s "$work/changes.patch" ]; then
    (cd "$source_dir" && GIT_CEILING_DIRECTORIES=$work git apply --whitespace=nowarn "$work/changes.patch") ||
        refuse "git could not apply the uncommitted changes to the export"
fi
rm -- "$work/changes.patch"

status=0
# The package builds without its tests (the test command runs them), so without the tools
# debian/control marks as theirs.
(cd "$source_dir" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc -Pnocheck >"$work/build.log" 2>&1) || status=$?
# In place either way, so that a failed build's whole log stays where the result would be.
[ -e "$out" ] && rm -rf -- "$out"
mv -T -- "$work" "$out"
trap - EXIT
if [ "$status" -ne 0 ]; then
    tail -n 40 "$out/build.log" >&2
    refuse "dpkg-buildpackage failed with status $status; its whole output: $out/build.log"
fi
deb=$out/quinnet5_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
echo "built $deb"
if [ "${1:-}" = --install ]; then
    # From a copy in a folder of its own, which no one but its maker can write to: the build
    # folder is the caller's, and what apt-get installs runs its scripts as root.
    install_from=$(mktemp -d)
    trap 'rm -rf -- "$install_from"' EXIT
    trusted_path "$install_from" || refuse "the temporary folder $install_from is not safe"
    cp -- "$deb" "$install_from/"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$install_from/${deb##*/}"
fi
