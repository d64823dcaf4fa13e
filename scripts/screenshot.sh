#!/usr/bin/env bash
# Takes a screenshot of the real window on a virtual X server, after a 3-digit search.
# Installs the X server and screenshot tool, and builds the program, when missing.
# usage: scripts/screenshot.sh OUT.png [SCALE]
set -euo pipefail
out=$(realpath -m "${1:?usage: $0 OUT.png [SCALE]}")
scale=${2:-1}
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need screenshot
build_program >/dev/null

# A private X server on a display number it picks itself, free whatever else runs here.
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
QT_SCALE_FACTOR=$scale "$build/window/quinnet5" &
app=$!
window=$(timeout 30 xdotool search --sync --name '^Quinnet #5$' | head -n 1)
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
# Up arrow once (3 digits), then Search; positions are the layout's, times the scale.
xdotool mousemove --window "$window" $((365 * scale)) $((286 * scale)) click 1
xdotool mousemove --window "$window" $((380 * scale)) $((348 * scale)) click 1
sleep 0.5
import -window "$window" "$out"
echo "wrote $out"
