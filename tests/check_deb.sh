#!/usr/bin/env bash
# Builds the Debian package, checks its files and dependencies, unpacks it into a scratch
# root and runs the packaged program on the current X display.
# usage: check_deb.sh BUILD_DIR [--no-lint]   (--no-lint: a debug or sanitizer build, which
#                                               is not hardened as a release is)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [--no-lint]}" && pwd)
lint=true
[ "${2:-}" = --no-lint ] && lint=false
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null)
deb=$(find "$work" -maxdepth 1 -name 'quinnet5_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no package"
dpkg-deb -I "$deb"

diff -u "$here/installed_files.txt" \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort) \
    || fail "the package's files differ from tests/installed_files.txt"

# Every package named, alternatives included, one a line.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
# The libraries come from dpkg-shlibdeps: whatever package holds each library the program
# links on this release (libqt6core6 on Debian 12, libqt6core6t64 on Debian 13).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
    owner=$(dpkg-query -S "*/$multiarch/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package holds $library"
    grep -qxF "$owner" <<<"$names" || fail "Depends lacks $owner, which holds $library: $depends"
done
# The rest are named by hand, since the program loads them at run time.
for package in qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

grep -qx "qt6-wayland" <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks qt6-wayland"

if $lint; then
    out=$(lintian --pedantic --display-info "$deb" 2>&1 |
        grep -v 'running with root privileges' || true)
    echo "lintian --pedantic --display-info: ${out:-no tags}"
    [ -z "$out" ] || fail "lintian reported the tags above"
fi

dpkg -x "$deb" "$work/root"
"$here/run_program.sh" "$work/root/usr/bin/quinnet5"
/usr/bin/python3 "$here/launcher_pairing.py" "$work/root/usr/bin/quinnet5" \
    "$work/root/usr/share/applications/org.quinnet5.quinnet5.desktop"
