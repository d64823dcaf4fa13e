#!/usr/bin/env bash
# What the scripts take from the environment stays what it says: EXTRA_PACKAGES names
# packages, never apt-get's options, and CMAKE_ARGS is split into words, never expanded as
# file names. CMake here is a stand-in that records what it was given.
# usage: script_inputs.sh
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$(dirname "$0")/checks.sh"

EXTRA_PACKAGES="-o Debug::pkgProblemResolver=1" "$top/scripts/deps.sh" build >"$tmp/log" 2>&1
check "an option in EXTRA_PACKAGES is refused" test $? -eq 2
check "  saying which" grep -qF "EXTRA_PACKAGES holds '-o'" "$tmp/log"

mkdir "$tmp/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/args"\nexit 1\n' "$tmp" >"$tmp/bin/cmake"
chmod +x "$tmp/bin/cmake"
PATH="$tmp/bin:$PATH" BUILD_DIR="$tmp/build" CMAKE_ARGS="-DA=1 *.md" \
    "$top/scripts/test.sh" >"$tmp/log" 2>&1
check "CMAKE_ARGS split at its space" grep -qx -- "-DA=1" "$tmp/args"
check "  and a pattern in it passed as written" grep -qxF -- "*.md" "$tmp/args"
check "  not as the files it matches" not grep -qx README.md "$tmp/args"

# The quick loop that docs/developing.md gives, in a build folder with no tests: it fails,
# rather than pass having run nothing.
loop=$(grep -m1 '^cmake --build build' "$top/docs/developing.md")
check "the documented loop names its ctest" grep -q 'ctest --test-dir build' <<<"$loop"
mkdir "$tmp/no-tests"
ctest_part=${loop#*&& }
ctest_part=${ctest_part/--test-dir build/--test-dir $tmp/no-tests}
check "the documented loop fails where no tests were built" not bash -c "$ctest_part" >/dev/null 2>&1

finish "scripts' inputs"
