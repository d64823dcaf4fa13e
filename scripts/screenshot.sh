#!/usr/bin/env bash
# Takes a screenshot of the real window on a virtual X server, after a 3-digit search.
# usage: scripts/screenshot.sh OUT.png [SCALE]     (needs xvfb, xdotool and imagemagick)
set -euo pipefail
out=$(realpath -m "${1:?usage: $0 OUT.png [SCALE]}")
scale=${2:-1}
cd "$(dirname "$0")/.."
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install xvfb xdotool imagemagick" >&2; exit 1; }
done
cmake --build "${BUILD_DIR:-build}" --target quinnet5 >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
QT_SCALE_FACTOR=$scale "${BUILD_DIR:-build}/window/quinnet5" &
app=$!
window=$(xdotool search --sync --name '^Quinnet #5$' | head -n 1)
sleep 0.5
# Up arrow once (3 digits), then Search; positions are the layout's, times the scale.
xdotool mousemove --window "$window" $((365 * scale)) $((286 * scale)) click 1
xdotool mousemove --window "$window" $((380 * scale)) $((348 * scale)) click 1
sleep 0.5
import -window "$window" "$out"
echo "wrote $out"
