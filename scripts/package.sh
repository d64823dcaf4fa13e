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
# It may run as root with a BUILD_DIR in a folder others can reach. So it builds and
# installs inside a folder it makes itself in the checkout, and hands BUILD_DIR a copy of
# the result, reading nothing back from it. The checkout is trusted as it stands: this
# script is the checkout's own, so whoever can change the checkout has changed the script.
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
plain_name "$build" || refuse "BUILD_DIR holds a control character; give it a plain name"
need package
# Its own checkout's top, not that of one it was copied into.
{ git -C "$top" rev-parse --verify --quiet HEAD >/dev/null &&
    [ "$(git -C "$top" rev-parse --show-toplevel)" = "$(cd "$top" && pwd -P)" ]; } ||
    refuse "$top is no git checkout with a commit: the package is built from what git tracks"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)

# The build folder: from here on the working folder, one of ours that no one else may write
# to, which every later step reaches by relative names. Renaming a folder above it changes
# nothing of what this run writes.
[ -L "$build" ] && refuse "$build is a symbolic link; give BUILD_DIR a real folder"
[ -e "$build" ] || mkdir -p -- "$build"
cd -P -- "$build" 2>/dev/null || refuse "$build is not a folder"
only_ours . "$build" || refuse "give BUILD_DIR a folder that only you can write to"

# One run at a time in a build folder.
[ -L package.lock ] && refuse "$build/package.lock is a symbolic link"
exec 9>>package.lock
flock -n 9 || refuse "another package.sh is building in $build; try again once it ends"

# The result's folder: replaced only when an earlier run made it.
stamp=.made-by-package.sh
if [ -L package ] || { [ -e package ] && ! { [ -d package ] && [ -O package ] && [ -f package/$stamp ]; }; }; then
    refuse "$build/package was not made by this script; move it away or give BUILD_DIR another folder"
fi

work=$(mktemp -d "$top/build.package.XXXXXX")
trap 'rm -rf --one-file-system -- "$work"' EXIT
# A signal ends the build under way, in the process group of its own it runs in, then the
# run: nothing is kept.
builder=
interrupted() {  # STATUS
    if [ -n "$builder" ]; then
        kill -TERM -- "-$builder" 2>/dev/null
        wait "$builder" || :
    fi
    echo "package.sh: interrupted; nothing was kept" >&2
    exit "$1"
}
trap 'interrupted 130' INT
trap 'interrupted 143' TERM
trap 'interrupted 129' HUP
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
# debian/control marks as theirs. In the background, so that a signal is handled at once.
set -m
(cd "$source_dir" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
    exec dpkg-buildpackage -us -uc -Pnocheck >"$work/build.log" 2>&1) </dev/null &
builder=$!
set +m
wait "$builder" || status=$?
builder=
# The copy, either way, so that a failed build's whole log stays where the result would be.
if [ -e package ]; then
    rm -rf --one-file-system -- package ||
        refuse "could not remove the earlier result, $build/package, whole; a mount in it stays"
fi
cp -a -- "$work" package
chmod 755 package
if [ "$status" -ne 0 ]; then
    tail -n 40 package/build.log >&2
    refuse "dpkg-buildpackage failed with status $status; its whole output: $build/package/build.log"
fi
deb=quinnet5_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
echo "built $build/package/$deb"
if [ "${1:-}" = --install ]; then
    # From the folder this run made, which no one but its maker can write to: what apt-get
    # installs runs its scripts as root.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$work/$deb"
fi
