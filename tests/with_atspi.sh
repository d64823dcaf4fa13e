#!/usr/bin/env bash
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
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
"$@"
