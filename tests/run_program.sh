#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Starts the program on the current X display, waits for its window, checks the caption,
# closes the window as a window manager would, and expects exit code 0.
# usage: run_program.sh PROGRAM      (QUINNET_WAIT_SECONDS: how long the window may take to
#                                    appear, default 10, for a command that builds it first)
set -euo pipefail
program=${1:?usage: $0 PROGRAM}
here=$(dirname "$0")
wait_seconds=${QUINNET_WAIT_SECONDS:-10}
# Digits only: bash's arithmetic would run a command written inside a name's subscript.
[[ $wait_seconds =~ ^[0-9]{1,6}$ ]] ||
    { echo "run_program.sh: QUINNET_WAIT_SECONDS is '$wait_seconds', not a number of seconds" >&2; exit 2; }
wait_tenths=$((10#$wait_seconds * 10))

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=
for _ in $(seq "$wait_tenths"); do
    window=$(xdotool search --name '^Quinnet #5$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "no window captioned 'Quinnet #5' appeared" >&2; exit 1; }
caption=$(xdotool getwindowname "$window")
[ "$caption" = "Quinnet #5" ] || { echo "caption is '$caption'" >&2; exit 1; }
echo "window $window: '$caption'"

python3 "$here/close_window.py" "$window"
# Up to 30 s: a sanitizer build checks the whole heap for leaks as it exits.
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end when its window was closed" >&2
    # Whether it is busy or waits, and where, and whether its window is still shown.
    ps -L -o lwp,stat,wchan:24,time,comm -p "$pid" >&2 2>/dev/null || true
    if xdotool search --onlyvisible --name '^Quinnet #5$' >/dev/null 2>&1; then
        echo "its window is still shown" >&2
    else
        echo "no window of its is shown" >&2
    fi
    exit 1
fi
trap - EXIT
status=0
wait "$pid" || status=$?
echo "exit code $status"
[ "$status" -eq 0 ]
