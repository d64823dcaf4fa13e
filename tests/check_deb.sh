#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Checks a Debian package of the program: its files, their run paths, that it depends on
# what the program loads at run time, and that lintian --pedantic finds nothing in it or in
# the source package built beside it (the .changes in its folder). With --run, also runs
# the packaged program, unpacked into a scratch root, on the current X display, as its
# launcher would.
# usage: check_deb.sh DEB [--run]
set -euo pipefail
deb=$(realpath "${1:?usage: $0 DEB [--run]}")
shift
run=false
for option in "$@"; do
    case $option in
        --run) run=true ;;
        *) echo "check_deb.sh: unknown option $option" >&2; exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
# Run from, so in the scratch folder: /tmp may not let programs run.
work=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
# lintian's scratch files, which it leaves behind, in a folder of ours whose path it does not
# mangle (it may hold no letter outside ASCII).
lintian_tmp=$(mktemp -d)
trap 'rm -rf "$work" "$lintian_tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/icon_files.sh
source "$here/icon_files.sh"

dpkg-deb -I "$deb"
# In C's order, whatever the caller's locale.
icons=$(icon_files) || fail "no icon sizes to check"
diff -u <(cat "$here/packaged_files.txt" - <<<"$icons" | LC_ALL=C sort) \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort) \
    || fail "the package's files differ from tests/packaged_files.txt and the icons"
dpkg -x "$deb" "$work/root"
"$here/check_runpaths.sh" "$work/root" || fail "the package's programs have the run paths above"

# Every package named, alternatives included, one a line. Those of the libraries the
# program links are dpkg-shlibdeps' to find; what it loads at run time is named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/^ *//; s/[ (].*//' <<<"${depends//[,|]/$'\n'}")
for package in qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | sed 's/^ *//')
for package in qt6-wayland qt6-translations-l10n; do
    grep -qx "$package" <<<"$recommends" || fail "Recommends lacks $package"
done
echo "files, Depends and Recommends are as expected"

changes=$(find "$(dirname "$deb")" -maxdepth 1 -name 'quinnet5_*.changes' | head -n 1)
# From the package's folder, by the file's name: lintian mangles a path's letters outside
# ASCII, and then finds none of the files the .changes names.
checked=${changes:-$deb}
out=$(cd "$(dirname "$checked")" || exit
    TMPDIR=$lintian_tmp lintian --pedantic --display-info "./${checked##*/}" 2>&1 |
        grep -v 'running with root privileges' || true)
echo "lintian $(lintian --version | awk '{ print $2 }') --pedantic --display-info: ${out:-no tags}"
# The one tag that stays, on Debian 13: its policy is newer than the Standards-Version,
# 4.6.2, the newest that Debian 12's lintian knows (a newer one is a warning there).
unexpected=$(grep -v '^I: quinnet5 source: out-of-date-standards-version 4\.6\.2 ' <<<"$out" || true)
[ -z "$unexpected" ] || fail "lintian reported the tags above"

if $run; then
    "$here/run_program.sh" "$work/root/usr/bin/quinnet5"
    /usr/bin/python3 "$here/launcher_pairing.py" "$work/root/usr/bin/quinnet5" \
        "$work/root/usr/share/applications/org.quinnet5.quinnet5.desktop"
fi
