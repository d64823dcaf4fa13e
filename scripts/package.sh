#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Builds the Debian package with Debian's own tools (dpkg-buildpackage, debhelper) from the
# files git tracks, with their uncommitted changes, exported into a folder of its own; the
# .deb, the source package and the build log land in BUILD_DIR/package. With --install,
# installs the .deb with apt-get, which brings in what the program needs (as root, or
# through sudo).
# usage: scripts/package.sh [--install]     (BUILD_DIR as for run.sh)
#
# It may run as root. So it builds and installs inside a folder it makes itself in the
# checkout, and hands the build folder, once guarded (scripts/guard.sh), the finished files
# alone, reading nothing back from it. BUILD_DIR/package is a link to the newest result's
# folder, which a new result replaces in one step. The checkout is trusted as it stands:
# this script is the checkout's own, so whoever can change the checkout has changed the
# script.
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
# Its own checkout's top, not that of one it was copied into.
{ git -C "$top" rev-parse --verify --quiet HEAD >/dev/null &&
    [ "$(git -C "$top" rev-parse --show-toplevel)" = "$top" ]; } ||
    refuse "$top is no git checkout with a commit: the package is built from what git tracks"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)

# From here on the working folder is the build folder, which every later step reaches by
# relative names.
enter_guarded --make 755 "the build folder" "$build" "$top" || exit 1
# Named as the README does, inside the checkout.
shown=${build#"$top"/}

# One run at a time in a build folder.
[ ! -L package.lock ] || refuse "$shown/package.lock is a symbolic link"
exec 9>>package.lock
flock -n 9 || refuse "another package.sh is building in $shown; try again once it ends"

# The result: a link to a folder of this script's making beside it, or nothing yet.
stamp=.made-by-package.sh
earlier=''
# An earlier version of this script made the folder itself.
if [ -d package ] && [ ! -L package ] && [ -O package ] && [ -f package/$stamp ]; then
    earlier=$(mktemp -u package.XXXXXX)
    mv -T package "$earlier" && ln -s "$earlier" package
fi
not_ours="$shown/package was not made by this script; move it away or give BUILD_DIR another folder"
if [ -L package ]; then
    earlier=$(readlink package)
    { [[ $earlier =~ ^package\.[A-Za-z0-9]{6}$ ]] && [ -d "$earlier" ] && [ ! -L "$earlier" ] &&
        [ -O "$earlier" ] && [ -f "$earlier/$stamp" ]; } || refuse "$not_ours"
elif [ -e package ]; then
    refuse "$not_ours"
fi

work=$(mktemp -d "$top/build.package.XXXXXX")
result='' built=false
# shellcheck disable=SC2317  # run by the EXIT trap
finish() {
    local status=$?
    cleaning_up
    rm -rf --one-file-system -- "$work"
    # A result not handed over is this run's alone.
    [ -z "$result" ] || rm -rf --one-file-system -- "$result"
    if [ -n "$stopped_by" ] && $built; then
        echo "package.sh: $(interruption); the package is built, in $shown/package, and not installed" >&2
    elif [ -n "$stopped_by" ]; then
        echo "package.sh: $(interruption); nothing of this run was kept${earlier:+, and the earlier result stays}" >&2
    fi
    exit "$status"
}
trap finish EXIT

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
build_package() {
    cd "$source_dir" &&
        DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" exec dpkg-buildpackage -us -uc -Pnocheck
}
run_stage --log "$work/build.log" build_package || status=$?

# The finished files, either way, so that a failed build's whole log stays where the result
# would be; then the link, in one step.
result=$(mktemp -d package.XXXXXX)
find "$work" -maxdepth 1 -type f \( -name build.log -o -name "quinnet5*_$version*" \) \
    -exec cp -p -t "$result" -- {} +
: >"$result/$stamp"
chmod 755 "$result"
ln -sfT "$result" package.new
mv -T package.new package
result=''
if [ -n "$earlier" ] && ! rm -rf --one-file-system -- "$earlier"; then
    echo "package.sh: the earlier result, $shown/$earlier, stays in part: a mount in it" >&2
fi
earlier=''
if [ "$status" -ne 0 ]; then
    tail -n 40 package/build.log >&2
    refuse "dpkg-buildpackage failed with status $status; its whole output: $shown/package/build.log"
fi
deb=quinnet5_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
echo "built $shown/package/$deb"
built=true
if [ "${1:-}" = --install ]; then
    # From the folder this run made, which no one but its maker can write to: what apt-get
    # installs runs its scripts as root. In the foreground, as sudo may ask for a password.
    apt_get install -y "$work/$deb"
fi
