#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# check_runpaths.sh against programs linked here with each kind of run path entry: it
# passes those that name a fixed folder or start at $ORIGIN, and fails the rest.
# usage: runpath_cases.sh [C++ COMPILER]     (default c++)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
compiler=${1:-c++}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$here/checks.sh"
echo 'int main() { return 0; }' >"$tmp/main.cpp"
mkdir -m 755 "$tmp/private" "$tmp/lib"
mkdir -m 1777 "$tmp/everyones"
mkdir -m 777 "$tmp/open" && mkdir -m 755 "$tmp/open/lib"

row() {  # NAME VERDICT RUNPATH: a program linked with RUNPATH, which check_runpaths.sh
    # passes, or fails saying VERDICT
    local name=$1 verdict=$2 runpath=$3 status
    mkdir "$tmp/$name"
    if ! "$compiler" -o "$tmp/$name/program" "$tmp/main.cpp" "-Wl,--enable-new-dtags,-rpath,$runpath"; then
        check "$name: linked" false
        return
    fi
    "$here/check_runpaths.sh" "$tmp/$name" >"$tmp/$name.log" 2>&1
    status=$?
    case $verdict in
        passes) check "$name: [$runpath] passes" test "$status" -eq 0 ;;
        *) check "$name: [$runpath] fails" test "$status" -eq 1
           check "  saying it is $verdict" grep -qF "$verdict" "$tmp/$name.log" ;;
    esac
}
# shellcheck disable=SC2016  # the loader's own $ORIGIN, as it is written
while IFS='|' read -r name verdict runpath; do
    row "$name" "$verdict" "$runpath"
done <<ROWS
absolute|passes|$tmp/private
origin|passes|\$ORIGIN/../lib
origin_braced|passes|\${ORIGIN}/../lib:$tmp/private
empty_at_the_end|empty|$tmp/private:
empty_between|empty|$tmp/private::\$ORIGIN
relative|relative|lib/quinnet5
dot|relative|.
world_writable|every user can write to|$tmp/everyones
missing|names no folder|$tmp/private/missing
open_above|$tmp/open can be written by other users (mode 777)|$tmp/open/lib
ROWS

# A newline in a folder's name above the entry, which readelf prints as it is.
mkdir -m 777 "$tmp/open"$'\n'"x" && mkdir -m 755 "$tmp/open"$'\n'"x/lib"
row newline_above "cannot print on one line" "$tmp/open"$'\n'"x/lib"
# An ACL above the entry: the mode's group bits are then the ACL's mask.
mkdir -m 755 "$tmp/acl" "$tmp/acl/lib" "$tmp/acl_read" "$tmp/acl_read/lib"
if setfacl -m u:nobody:rwx "$tmp/acl" 2>/dev/null && setfacl -m u:nobody:rx "$tmp/acl_read"; then
    row acl_above "$tmp/acl can be written by other users" "$tmp/acl/lib"
    row acl_read_above "$tmp/acl_read has an access control list" "$tmp/acl_read/lib"
else
    echo "skipped: the ACL rows (no setfacl, or no ACLs on $tmp's file system)"
fi

: >"$tmp/none"
"$here/check_runpaths.sh" "$tmp/none" >/dev/null 2>&1
check "a file that is no program fails: nothing was checked" test $? -eq 1

finish "check_runpaths.sh"
