#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Starts the program on the current Wayland display and asks the compositor (weston, run
# with --debug) whether it shows a top-level window of this process titled "Quinnet #5"
# with the program's app id, and whether the program keeps running: nothing but the
# compositor can close a Wayland window, so the program is then ended with SIGTERM, and it
# must be SIGTERM that ends it. The clean close is checked through the start sequence
# (memcheck_session).
# usage: run_program_wayland.sh PROGRAM
set -euo pipefail
program=${1:?usage: $0 PROGRAM}
command -v weston-debug >/dev/null || { echo "weston-debug is missing: apt-get install weston" >&2; exit 1; }
trap 'kill "${pid:-}" 2>/dev/null || true' EXIT

"$program" &
pid=$!
view=
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
    graph=$(weston-debug scene-graph 2>&1 || true)
    # One line per view: "View 0 (role xdg_toplevel, PID 1234, ..., top-level window
    # 'Quinnet #5' of org.quinnet5.quinnet5, 0x...):".
    if ! grep -q '^Weston scene graph' <<<"$graph" || ! grep -qE '^[[:space:]]*View [0-9]+ \(role ' <<<"$graph"; then
        echo "weston's scene graph is not in a form this check reads (was weston started with --debug?):" >&2
        head -20 <<<"$graph" >&2
        exit 1
    fi
    view=$(grep -E "^[[:space:]]*View [0-9]+ \(role xdg_toplevel, PID $pid, .*top-level window 'Quinnet #5' of org\.quinnet5\.quinnet5," <<<"$graph" || true)
    [ -n "$view" ] && break
    sleep 0.1
done
if [ -z "$view" ]; then
    echo "the compositor shows no window titled 'Quinnet #5' of process $pid; its views:" >&2
    grep -E '^[[:space:]]*View ' <<<"$graph" >&2 || true
    exit 1
fi
# shellcheck disable=SC2001  # each line's start, which ${view//} cannot anchor
echo "the compositor shows: $(sed 's/^[[:space:]]*//' <<<"$view")"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 143 ] || { echo "the program ended with status $status before SIGTERM could end it" >&2; exit 1; }
echo "and it ran until SIGTERM ended it"
