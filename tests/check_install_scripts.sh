#!/usr/bin/env bash
# The README's source install and uninstall, into a scratch prefix that already holds
# folders and a file of its own: the program goes in stripped, and the uninstall leaves
# the prefix exactly as it was.
# usage: check_install_scripts.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$prefix/bin" "$prefix/share/icons/hicolor/48x48/apps" "$prefix/share/doc"
touch "$prefix/share/icons/hicolor/48x48/apps/someone-else.png"
before=$(cd "$prefix" && find . | sort)

PREFIX=$prefix BUILD_DIR=$build "$top/scripts/install.sh" >/dev/null
[ -x "$prefix/bin/quinnet5" ] || fail "no program in $prefix/bin"
[ -f "$prefix/share/man/man1/quinnet5.1.gz" ] || fail "no manual page"
file "$prefix/bin/quinnet5" | grep -q ', stripped' || fail "the program is not stripped"
! readelf -SW "$prefix/bin/quinnet5" | grep -qE '\.comment|\.debug_' ||
    fail "the program keeps .comment or debug sections"
echo "installed $(wc -l <"$build/quinnet5-installed-files.txt") files, stripped"
passed=1  # each check fails the script at once; this counts the ones that got through

BUILD_DIR=$build "$top/scripts/uninstall.sh" >/dev/null
after=$(cd "$prefix" && find . | sort)
diff -u <(echo "$before") <(echo "$after") || fail "the uninstall did not restore the prefix"
echo "uninstalled: the prefix is as it was, its own folders and file kept"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
