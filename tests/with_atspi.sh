#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Runs a command on a private X server and a private session bus with the accessibility
# bus started, as a desktop with a screen reader has them; Qt's bridge is switched on.
# usage: with_atspi.sh COMMAND [ARGS...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "$launcher is missing: apt-get install at-spi2-core" >&2; exit 1; }
if [ -z "${QUINNET_ATSPI_INNER:-}" ]; then
    export QUINNET_ATSPI_INNER=1
    exec dbus-run-session -- "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true' EXIT
# Wait until the launcher owns its name. Asking for the bus's address before then has the
# session bus start a second launcher, and the loser's address can be what clients find.
bus_call() { dbus-send --session --print-reply "$@" 2>/dev/null || true; }
owned=false
for _ in $(seq 100); do
    reply=$(bus_call --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus)
    if [[ $reply == *"boolean true"* ]]; then owned=true; break; fi
    kill -0 "$launcher_pid" 2>/dev/null || break
    sleep 0.1
done
$owned || { echo "at-spi-bus-launcher did not take its name on the session bus" >&2; exit 1; }
reply=$(bus_call --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress)
[[ $reply == *'string "unix:'* ]] || { echo "the accessibility bus did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
"$@"
