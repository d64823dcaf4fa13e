#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# The commands docs/developing.md gives a newcomer, run as written against the build given:
# the quick loop (which fails where no tests were built, rather than pass having run none),
# one suite by its ctest name, and one row of a table.
# usage: docs_commands.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
docs=$top/docs/developing.md
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$here/checks.sh"
cd "$top" || exit 1

# The presets over a build folder of their own: one with no tests, then one that holds the
# build's tests and keeps its Testing folder apart from the build's.
mkdir -p "$tmp/project/build"
cp "$top/CMakePresets.json" "$tmp/project/"
loop=$(grep -m1 '^cmake --build --preset dev && ctest --preset ' "$docs")
check "the docs give the quick loop by its presets" test -n "$loop"
# Each runs as written, from a folder given as an argument, whatever letters its name holds.
check "  its ctest fails where no tests were built" \
    not bash -c "cd \"\$1\" && ${loop#*&& } >/dev/null 2>&1" _ "$tmp/project"
printf 'subdirs("%s")\n' "$build" >"$tmp/project/build/CTestTestfile.cmake"
suite=$(grep -m1 "^ctest --preset dev -R '" "$docs")
check "the docs give one suite's command" test -n "$suite"
check "  it runs that one suite" bash -c "cd \"\$1\" && $suite >\"\$2\" 2>&1" _ "$tmp/project" "$tmp/suite.log"
check "  one test" grep -q '100% tests passed, 0 tests failed out of 1$' "$tmp/suite.log"

row=$(grep -m1 "^scripts/suite.sh " "$docs")
check "the docs give one row's command" test -n "$row"
# From the checkout, its build folder the build given.
check "  it runs that one row" bash -c "BUILD_DIR=\"\$1\" $row >\"\$2\" 2>&1" _ "$build" "$tmp/row.log"
name=$(sed -n "s/.* '\(.*\):\(.*\)'$/\1(\2)/p" <<<"$row")
check "  and no other" test "$(grep -c '^PASS   : .*::' "$tmp/row.log")" -eq 3
check "  by its name" grep -qF "::$name" "$tmp/row.log"
functions=$(grep -o -m1 'scripts/suite.sh [a-z_0-9]* -functions' "$docs")
check "the docs give a suite's functions" test -n "$functions"
check "  which it lists" bash -c "BUILD_DIR=\"\$1\" $functions | grep -qx 'keysInTheEdit()'" _ "$build"

finish "docs/developing.md's commands"
