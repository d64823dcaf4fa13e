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

# shellcheck disable=SC2016  # the loader's own $ORIGIN, as it is written
while IFS='|' read -r name verdict runpath; do
    mkdir "$tmp/$name"
    if ! "$compiler" -o "$tmp/$name/program" "$tmp/main.cpp" "-Wl,--enable-new-dtags,-rpath,$runpath"; then
        check "$name: linked" false
        continue
    fi
    "$here/check_runpaths.sh" "$tmp/$name" >"$tmp/$name.log" 2>&1
    status=$?
    case $verdict in
        passes) check "$name: [$runpath] passes" test "$status" -eq 0 ;;
        *) check "$name: [$runpath] fails" test "$status" -eq 1
           check "  saying it is $verdict" grep -qF "$verdict" "$tmp/$name.log" ;;
    esac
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
open_above|every user can write to $tmp/open|$tmp/open/lib
ROWS

: >"$tmp/none"
"$here/check_runpaths.sh" "$tmp/none" >/dev/null 2>&1
check "a file that is no program fails: nothing was checked" test $? -eq 1

finish "check_runpaths.sh"
