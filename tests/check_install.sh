#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch DESTDIR and checks the tree, the program's dynamic
# section and the desktop metadata.
# usage: check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR APP_ID}
id=${2:?usage: $0 BUILD_DIR APP_ID}
here=$(cd "$(dirname "$0")" && pwd)
# Run from, so in the scratch folder: /tmp may not let programs run.
root=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/icon_files.sh
source "$here/icon_files.sh"

# Into the prefix the build is configured for, which the files that name paths name.
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
DESTDIR=$root cmake --install "$build" >/dev/null

# Exactly the expected files, listed as under /usr: no test program or header. A test build,
# this one, shares the control layer and the window among its programs: the program finds
# them, installed beside it, through its run path, and the window the layer through its own,
# and through nothing else.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
layer=$libdir/quinnet5/libquinnet_layer.so
window=$libdir/quinnet5/libquinnet_window.so
icons=$(icon_files) || fail "no icon sizes to check"
diff -u <(cat "$here/installed_files.txt" - <<<"$icons"$'\n'"/usr/$layer"$'\n'"/usr/$window" |
    LC_ALL=C sort) \
    <(cd "$root$prefix" && find . ! -type d | sed 's|^\.|/usr|' | LC_ALL=C sort) \
    || fail "the installed files differ from tests/installed_files.txt, the icons and the shared libraries"
# FILE's run path is WANTED, it has no RPATH, and it finds each LIBRARY where it
# is installed.
finds() {  # FILE WANTED LIBRARY...
    local file=$root$prefix/$1 wanted=$2 runpath library name found
    shift 2
    runpath=$(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    [ "$runpath" = "$wanted" ] || fail "the installed $file's run path is '$runpath', not $wanted"
    ! readelf -d "$file" | grep -qF '(RPATH)' || fail "the installed $file carries an RPATH"
    for library; do
        name=${library##*/}
        found=$(ldd "$file" | sed -n "s|^[[:space:]]*${name//./\\.} => \(.*\) (0x[0-9a-f]*)\$|\1|p")
        if [ -z "$found" ] || [ "$(realpath "$found")" != "$(realpath "$root$prefix/$library")" ]; then
            fail "the installed $file finds $name at '$found', not where it is installed"
        fi
    done
}
finds bin/quinnet5 "\$ORIGIN/../$libdir/quinnet5" "$window" "$layer"
# shellcheck disable=SC2016
finds "$window" '$ORIGIN' "$layer"

manual=$root$prefix/share/man/man1/quinnet5.1
for path in "$prefix/bin/quinnet5" "$prefix/share/applications/$id.desktop"; do
    grep -qF "\"${path//-/\\-}\"" "$manual" || fail "the manual page does not name $path"
done
# The manual's exit status names every limit the README says a start can fail for.
status_section=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$manual" | sed 's/\\-/-/g' | tr '\n' ' ')
while read -r limit; do
    grep -qF -- "$limit" <<<"$status_section" ||
        fail "the manual's EXIT STATUS does not name $limit, as the README does"
done < <(grep -o 'ulimit -[a-z]' "$here/../README.md" | sort -u)
grep -q 'file descriptors' <<<"$status_section" ||
    fail "the manual's EXIT STATUS does not name file descriptors, as the README does"

desktop=$root$prefix/share/applications/$id.desktop
metainfo=$root$prefix/share/metainfo/$id.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "desktop-file-validate: no findings"
out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) \
    || fail "appstreamcli: $out"
# The one finding that stays, on either release: the developer's form it does not read
# (see assets/app.metainfo.xml.in).
if grep -E '^[EWIP]: ' <<<"$out" |
    grep -vE "^I: $id:[0-9]+: (unknown-tag developer|developer-name-tag-deprecated)\$"; then
    fail "appstreamcli reported the findings above"
fi
echo "appstreamcli validate --no-net --pedantic: $out"

# The release's version and day are the changelog's newest entry's, as dpkg reads it.
changelog=$here/../debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
day=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
grep -qF "<release version=\"$version\" date=\"$day\"/>" "$metainfo" ||
    fail "the metadata's release is not the changelog's $version of $day"
grep -q "^\.TH QUINNET5 1 $day \"[^ ]* ${version//./\\.}\"" "$manual" ||
    fail "the manual page's heading is not of the changelog's $version of $day"

# The one id ties the entry, the component, the launchable and the icon together.
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=quinnet5" "$desktop" || fail "the desktop entry does not start quinnet5"
grep -qE '^Categories=(.*;)?Education;(.*;)?Math;' "$desktop" || fail "categories"
grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the AppStream launchable is not $id.desktop"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "licence"
echo "installed tree is complete"
