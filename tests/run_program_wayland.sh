#!/usr/bin/env bash
# Starts the program on the current Wayland display and checks, from the client's own
# protocol log, that it maps a window titled "Quinnet #5" and keeps running. Nothing but the
# compositor can close a Wayland window, so the program is then ended with SIGTERM; the
# clean close is checked through the start sequence (memcheck_session).
# usage: run_program_wayland.sh PROGRAM
set -euo pipefail
program=${1:?usage: $0 PROGRAM}
log=$(mktemp)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -f "$log"' EXIT

WAYLAND_DEBUG=client "$program" 2>"$log" &
pid=$!
mapped=
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early:" >&2; tail -5 "$log" >&2; exit 1; }
    if grep -q 'xdg_toplevel@[0-9]*\.set_title("Quinnet #5")' "$log" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$log"; then
        mapped=1
        break
    fi
    sleep 0.1
done
[ -n "$mapped" ] || { echo "no window titled 'Quinnet #5' was mapped:" >&2; grep -v '^\[' "$log" | tail -5 >&2; exit 1; }
grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$log" | head -n 1
echo "a window titled 'Quinnet #5' is mapped"
sleep 1
kill -0 "$pid" 2>/dev/null || { echo "the program ended after mapping its window" >&2; exit 1; }
echo "and the program is still running"
