#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Runs a command on a private X server. The server picks its own free display number
# (-displayfd), so tests started side by side never take each other's: xvfb-run -a guesses
# a number first and, losing that race, runs the command on somebody else's server. And it
# never resets (-noreset): a server resets whenever its last client leaves, and a client
# connecting meanwhile (a program starting while xdotool looks for its window) is refused.
# Only the command's clients may connect: the server takes a new cookie of its own (-auth),
# which XAUTHORITY hands them. The command's runtime folder is new too, and goes with it.
# usage: with_xvfb.sh [--size WIDTHxHEIGHT] COMMAND [ARGS...]     (default 1280x1024)
set -euo pipefail
size=1280x1024
if [ "${1:-}" = --size ]; then
    size=${2:?usage: $0 [--size WIDTHxHEIGHT] COMMAND [ARGS...]}
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--size WIDTHxHEIGHT] COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install xvfb" >&2; exit 1; }
command -v xauth >/dev/null || { echo "xauth is missing: apt-get install xauth" >&2; exit 1; }

work=$(mktemp -d)
server=
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -rf "$work"' EXIT
mkfifo "$work/display"
# The server reads every cookie of its file, whatever display it is written for.
export XAUTHORITY=$work/auth
: >"$XAUTHORITY"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q add :0 MIT-MAGIC-COOKIE-1 "$cookie"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 "${size}x24" \
    3>"$work/display" >"$work/log" 2>&1 &
server=$!
if ! read -r number <"$work/display"; then
    echo "Xvfb did not start:" >&2
    tail -n 5 "$work/log" >&2
    exit 1
fi
export DISPLAY=:$number
xauth -q add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
if ! kill -0 "$server" 2>/dev/null; then
    echo "the X server on $DISPLAY ended before the command did:" >&2
    tail -n 5 "$work/log" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
