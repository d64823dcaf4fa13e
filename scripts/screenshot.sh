#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Takes a screenshot of the real window on a virtual X server, after a 3-digit search.
# Installs the X server and screenshot tool, and builds the program, when missing.
# usage: scripts/screenshot.sh OUT.png [SCALE]
set -euo pipefail
out=$(realpath -m "${1:?usage: $0 OUT.png [SCALE]}")
scale=${2:-1}
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

if [ -z "${QUINNET_SCREENSHOT_DISPLAY:-}" ]; then
    need screenshot
    build_program >/dev/null
    # Again, on a private X server of its own.
    QUINNET_SCREENSHOT_DISPLAY=1 exec "$top/tests/with_xvfb.sh" --size 1920x1200 "$0" "$out" "$scale"
fi

export QT_QPA_PLATFORM=xcb
QT_SCALE_FACTOR=$scale "$build/window/quinnet5" &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --name '^Quinnet #5$' | head -n 1)
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
# Up arrow once (3 digits), then Search; positions are the layout's, times the scale.
xdotool mousemove --window "$window" $((365 * scale)) $((286 * scale)) click 1
xdotool mousemove --window "$window" $((380 * scale)) $((348 * scale)) click 1
sleep 0.5
import -window "$window" "$out"
echo "wrote $out"
