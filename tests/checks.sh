# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The checks the script tests share: each counts as passed or failed, and `finish` prints
# the count in the form ctest's logs and CI read, and ends with its verdict.
passed=0 failed=0
check() {  # NAME COMMAND...
    if "${@:2}"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $1" >&2
        failed=$((failed + 1))
    fi
}
not() { ! "$@"; }
contains() { grep -qF -- "$2" "$1"; }
lacks() { [ -f "$1" ] && ! grep -qF -- "$2" "$1"; }
# Whether PID, a process of ours, ends within SECONDS (none named: no).
ended_within() {  # SECONDS PID
    local _
    [ -n "$2" ] || return 1
    for _ in $(seq "$(($1 * 10))"); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}
finish() {  # WHAT
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
