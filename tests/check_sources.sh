#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Checks the project's own files: every shell script with shellcheck, every C++ file
# against .clang-format. Generated files in a build folder are not the project's.
# usage: tests/check_sources.sh shellcheck|clang-format PROGRAM
set -euo pipefail
what=${1:?usage: $0 shellcheck|clang-format PROGRAM}
program=${2:?usage: $0 shellcheck|clang-format PROGRAM}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# The project's files: git's list in a checkout, else every file outside build folders.
files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z
    else
        find . -name .git -prune -o -type d -exec test -e '{}/CMakeCache.txt' \; -prune \
            -o -type f -printf '%P\0'
    fi
}

mapfile -d '' -t all < <(files)
selected=()
case $what in
    shellcheck)
        for f in "${all[@]}"; do
            [ -f "$f" ] || continue
            if [[ $f == *.sh ]] || head -n 1 "$f" | grep -qE '^#!.*\b(ba)?sh\b'; then
                selected+=("$f")
            fi
        done
        # Followed into what they source, from the top folder, as their directives say.
        "$program" -x "${selected[@]}"
        ;;
    clang-format)
        for f in "${all[@]}"; do
            case $f in *.cpp | *.h) [ -f "$f" ] && selected+=("$f") ;; esac
        done
        "$program" --dry-run --Werror "${selected[@]}"
        ;;
    *) echo "check_sources.sh: unknown check '$what'" >&2; exit 2 ;;
esac
echo "${#selected[@]} files pass $what"
