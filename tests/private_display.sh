#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# tests/with_xvfb.sh's server takes its command's clients alone: one without its cookie is
# refused. The command's runtime folder is a new one of its own, which goes with it.
# usage: private_display.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$here/checks.sh"

# shellcheck disable=SC2016  # the command's own variables
"$here/with_xvfb.sh" sh -c '
    xdotool getmouselocation >/dev/null 2>&1 && echo "with its cookie: in"
    XAUTHORITY=/dev/null xdotool getmouselocation >/dev/null 2>&1 || echo "without: refused"
    echo "$XDG_RUNTIME_DIR $(stat -c "%a %u" "$XDG_RUNTIME_DIR")"' >"$tmp/log" 2>&1
check "a client with the command's cookie connects" grep -qx "with its cookie: in" "$tmp/log"
check "one without it is refused" grep -qx "without: refused" "$tmp/log"
read -r runtime mode <<<"$(tail -n 1 "$tmp/log")"
check "the command's runtime folder is its user's alone" test "$mode" = "700 $(id -u)"
check "  and goes with it" test ! -e "$runtime"
finish "with_xvfb.sh's private display"
