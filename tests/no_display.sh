#!/usr/bin/env bash
# Starts the program where no display can be opened: it must say so in one line on
# standard error and exit with status 1, not abort.
# usage: no_display.sh PROGRAM
set -uo pipefail
program=${1:?usage: $0 PROGRAM}
failures=0
check() {  # NAME EXPECTED-LINE ENV...
    local name=$1 expected=$2
    shift 2
    local err status
    err=$(env "$@" "$program" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -eq 1 ] && [ "$err" = "$expected" ]; then
        echo "ok: $name"
    else
        echo "FAIL: $name: status $status, standard error:" >&2
        printf '%s\n' "$err" >&2
        failures=$((failures + 1))
    fi
}
check "DISPLAY unset" "quinnet5: could not open the display: DISPLAY is not set" \
    -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
check "DISPLAY names no server" 'quinnet5: could not open the display ":98765"' \
    DISPLAY=:98765 QT_QPA_PLATFORM=xcb
echo "$((2 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
