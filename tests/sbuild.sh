#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# The source package built as Debian's builders build it: sbuild in a clean chroot of the
# given release (unshare mode, on a mmdebstrap --variant=buildd tarball made for the run),
# from a clean clone of this checkout's last commit. Twice: as the archive builds it, the
# package's own tests built and run, and with nocheck, as option and profile, no test
# built or run. Both must succeed; the first build's log must show its tests passing and
# blhc --all must find nothing in either; and the two builds' packages must be the same,
# byte for byte.
# sbuild and mmdebstrap own the chroot, its mounts and their removal; the run's own files
# are in a new folder, removed at the end, never across a mount. Each long step is a stage
# (scripts/guard.sh): a signal ends it, then the run. It may run as root or as
# any user with subordinate IDs in /etc/subuid and /etc/subgid, onto which the unshare mode
# maps the chroot's users. Needs sbuild, mmdebstrap, uidmap, blhc, dpkg-dev and git.
# usage: sbuild.sh bookworm|trixie [--once]     (--once: the archive's build alone, no
#                                               nocheck build to compare it with)
set -euo pipefail
usage="usage: $0 bookworm|trixie [--once]"
release=${1:?$usage}
[[ $release =~ ^[a-z]+$ ]] || { echo "$usage" >&2; exit 2; }
case ${2:-} in
    '') once=false ;;
    --once) once=true ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
# shellcheck source=tests/debian_archive.sh
source "$here/debian_archive.sh"
# shellcheck source=scripts/guard.sh
source "$top/scripts/guard.sh"
fail() {
    echo "FAIL ($release): $*" >&2
    exit 1
}
user=$(id -un)
for ids in /etc/subuid /etc/subgid; do
    grep -q "^$user:" "$ids" 2>/dev/null ||
        fail "$user has no subordinate IDs in $ids, which sbuild's unshare mode needs"
done
mirror=$(debian_mirror)
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

new_work_folder "${TMPDIR:-/tmp}/quinnet5-sbuild.XXXXXX"
git clone --quiet --no-local "$top" "$work/quinnet5-$version"
(cd "$work" && dpkg-source --build "quinnet5-$version" >/dev/null)
run_stage mmdebstrap --quiet --mode=unshare --variant=buildd "$release" "$work/chroot.tar" "$mirror"

build() {  # NAME [DEB_BUILD_OPTIONS [PROFILES]]: one sbuild, its packages in NAME, its log NAME.log
    local status=0
    mkdir "$work/$1"
    cd "$work/$1"
    DEB_BUILD_OPTIONS="${2:-} parallel=$(nproc)" run_stage --log "$work/$1.log" sbuild --nolog \
        --chroot-mode=unshare --chroot="$work/chroot.tar" --dist="$release" --arch="$arch" \
        ${3:+--profiles="$3"} --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
        "../quinnet5_$version.dsc" || status=$?
    cd "$work"
    if [ "$status" -ne 0 ] || ! grep -qx 'Status: successful' "$work/$1.log"; then
        tail -n 80 "$work/$1.log" >&2
        fail "sbuild ($1) did not build the package (status $status)"
    fi
    echo "sbuild ($1): $(grep -x 'Build needed .*' "$work/$1.log")"
    blhc --all "$work/$1.log" || fail "blhc --all found the faults above in the $1 build's log"
}
build tests
$once || build nocheck nocheck nocheck

# The tests ran, every one passed; without them, none was built or run.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' "$work/tests.log") ||
    fail "the build's log shows no test run"
echo "the build's own tests: $summary"
[[ $summary =~ ^100%\ tests\ passed,\ 0\ tests\ failed\ out\ of\ [1-9] ]] || fail "not every test passed"
if $once; then
    echo "$release: sbuild built the package as the archive does; blhc --all found nothing"
    exit 0
fi
if grep -qE 'tests passed|Building CXX object .*emirp_search_test' "$work/nocheck.log"; then
    fail "the nocheck build built or ran tests"
fi

# The same packages either way: the tests leave nothing of theirs in them.
(cd "$work/tests" && ls ./*.deb) >"$work/debs"
[ -s "$work/debs" ] || fail "the build made no .deb"
(cd "$work/nocheck" && ls ./*.deb) | diff -u "$work/debs" - || fail "the two builds made other packages"
while read -r deb; do
    cmp "$work/tests/$deb" "$work/nocheck/$deb" || fail "$deb differs with nocheck"
done <"$work/debs"
echo "$release: sbuild built $(wc -l <"$work/debs") packages, the same with nocheck and without; blhc --all found nothing"
