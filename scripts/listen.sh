#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Listens to the window with the Orca screen reader: starts Orca and the program on a
# private X server and accessibility bus, presses the given keys two seconds apart, and
# prints what Orca says (its "SPEECH OUTPUT" lines; no audio device is needed).
# Installs Orca and what it needs, and builds the program, when missing.
# usage: scripts/listen.sh [KEY...]      (xdotool key names; default: Tab Up shift+Tab
#        space Tab Tab Down; QUINNET_ORCA_LOG=FILE keeps Orca's whole debug log there)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need listen
build_program >/dev/null
program=$(realpath "$build/window/quinnet5")
[ $# -gt 0 ] || set -- Tab Up shift+Tab space Tab Tab Down

new_work_folder "${TMPDIR:-/tmp}/quinnet5-listen.XXXXXX"
# Orca's own settings folder: no speech server (it still logs what it would say), no braille.
cat >"$work/orca-customizations.py" <<'PY'
import orca.settings
orca.settings.speechServerFactory = "none"
orca.settings.speechFactoryModules = []
orca.settings.enableBraille = False
orca.settings.enableBrailleMonitor = False
# Orca ends with the private X server, before it could write out what it holds: each
# line of its log goes out as it is said.
import orca.debug
if getattr(orca.debug, "debugFile", None):
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY

# A process table of its own where one can be made (not in a chroot, whose root is no
# mount point): Orca 43 does not start while another process of the user's is named orca,
# the user's own screen reader included.
alone=(unshare --pid --fork --mount-proc)
[ "$(id -u)" -eq 0 ] || alone=(unshare --user --map-current-user --pid --fork --mount-proc)
"${alone[@]}" true 2>/dev/null || alone=()

# A stage, which a signal ends, Orca and the program with it. The inner shell expands its
# own variables.
# shellcheck disable=SC2016
run_stage --log /dev/null env QUINNET_LISTEN_WORK="$work" QUINNET_LISTEN_PROGRAM="$program" \
    "${alone[@]}" "$top/tests/with_atspi.sh" bash -c '
        orca -u "$QUINNET_LISTEN_WORK" --debug-file "$QUINNET_LISTEN_WORK/orca.log" >/dev/null 2>&1 &
        orca=$!
        # Ready once it says so; on a loaded machine that can take many seconds.
        for _ in $(seq 600); do
            grep -q "SPEECH OUTPUT: .Screen reader on" "$QUINNET_LISTEN_WORK/orca.log" 2>/dev/null && break
            sleep 0.1
        done
        "$QUINNET_LISTEN_PROGRAM" >/dev/null 2>&1 &
        app=$!
        window=$(timeout 30 xdotool search --sync --name "^Quinnet #5\$" | head -n 1)
        sleep 2
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        sleep 2
        for key in "$@"; do
            xdotool key "$key"
            sleep 2
        done
        sleep 2  # Orca may still be speaking of the last key
        kill "$app" "$orca" 2>/dev/null || true
        # Gone before the next listen starts: Orca refuses to start beside another.
        for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$orca" 2>/dev/null || true
    ' listen "$@" || true
[ -z "${QUINNET_ORCA_LOG:-}" ] || cp "$work/orca.log" "$QUINNET_ORCA_LOG"
if ! grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null; then
    echo "listen.sh: Orca said nothing" >&2
    # Where no process table of its own could be made, Orca 43 finds any other.
    others=$(pgrep -u "$(id -u)" -x orca | paste -sd ' ' -) || true
    [ -z "$others" ] || echo "listen.sh: another Orca of this user is running" \
        "(process $others), beside which Orca may not start" >&2
    exit 1
fi
grep -E "SPEECH OUTPUT" "$work/orca.log" | sed -E "s/^.*SPEECH OUTPUT: /  says /; s/\{'established': False\}//"
