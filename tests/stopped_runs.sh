#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# The long runs root starts, sbuild.sh, reproducible.sh and as_a_user.sh, stopped by SIGTERM
# to their PID in the middle of their long step, as a service manager or kill stops them:
# each ends at once, its step and what that started with it, removes what it made, and
# says so; and as_a_user.sh, after a run that leaves a process and a file behind, ends and
# removes them and the account. sbuild, mmdebstrap and reprotest are stand-ins, which note
# that they started and wait on a child of their own.
# usage: stopped_runs.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Helpers it runs are written to the build tree's scratch folder: /tmp may not let them run.
tmp=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$here/checks.sh"

mkdir "$tmp/bin" "$tmp/out"
chmod 777 "$tmp/out"
chmod 755 "$tmp"
# The long step: its child's PID, then a mark that it has started, then a wait.
cat >"$tmp/bin/long-step" <<'EOF'
#!/bin/sh
sleep 60 &
echo $! >"$OUT/child"
: >"$OUT/started"
wait
EOF
cat >"$tmp/bin/mmdebstrap" <<'EOF'
#!/bin/sh
for last; do :; done
: >"$5"
EOF
ln -s long-step "$tmp/bin/sbuild"
ln -s long-step "$tmp/bin/reprotest"
chmod +x "$tmp/bin/long-step" "$tmp/bin/mmdebstrap"
export OUT=$tmp/out

# Starts a run, sends SIGTERM to its PID once its long step has started, and checks its end.
stopped() {  # NAME COMMAND...
    rm -f "$OUT/started" "$OUT/child"
    PATH="$tmp/bin:$PATH" TMPDIR=$tmp "${@:2}" >"$tmp/log" 2>&1 &
    local run=$! _ before=$failed
    for _ in $(seq 600); do [ -e "$OUT/started" ] && break; sleep 0.1; done
    check "$1: its long step starts" test -e "$OUT/started"
    kill -TERM "$run"
    check "  SIGTERM to its PID ends it within seconds" ended_within 10 "$run" || kill -KILL "$run"
    wait "$run"
    check "  with status 143" test $? -eq 143
    check "  its long step's own child with it" ended_within 5 "$(cat "$OUT/child" 2>/dev/null)"
    check "  saying so" grep -q "interrupted by SIGTERM; its folder is removed" "$tmp/log"
    [ "$failed" -eq "$before" ] || sed 's/^/    /' "$tmp/log" >&2
}

if [ -n "$(awk -F: -v u="$(id -un)" '$1 == u' /etc/subuid /etc/subgid 2>/dev/null)" ]; then
    stopped "sbuild.sh" "$here/sbuild.sh" bookworm --once
    check "  its folder removed" test -z "$(find "$tmp" -maxdepth 1 -name 'quinnet5-sbuild.*')"
else
    echo "skipped: sbuild.sh (no subordinate IDs for $(id -un), which it needs)"
fi
stopped "reproducible.sh" "$here/reproducible.sh"
check "  its folder removed" test -z "$(find "$tmp" -maxdepth 1 -name 'quinnet5-reproducible.*')"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: as_a_user.sh (needs root)"
    finish "runs stopped by a signal"
    exit
fi
# The user may not reach the build (a checkout in /root): what it writes goes to a folder of
# its own, and its long step is a shell's.
OUT=$(mktemp -d)
chmod 777 "$OUT"
trap 'rm -rf "$tmp" "$OUT"' EXIT
# shellcheck disable=SC2016  # the user's own shell expands these
step='echo "$(id -un) $TMPDIR" >"$OUT/user"; sleep 60 & echo $! >"$OUT/child"; : >"$OUT/started"; wait'
accounts_before=$(getent passwd | wc -l)
stopped "as_a_user.sh" "$here/as_a_user.sh" "OUT=$OUT" -- sh -c "$step"
user='' mount=''
read -r user mount <"$OUT/user"
check "  as a new account of its own" test "${user#quinnet5-}" != "$user"
check "  whose account is removed" not getent passwd "$user"
check "  with its home" test ! -e "/home/$user"
check "  and its noexec mount and folder" test ! -e "$(dirname "$mount")"

# shellcheck disable=SC2016
leaves='echo "$(id -un) $TMPDIR" >"$OUT/user"; setsid sleep 60 & echo $! >"$OUT/child"; touch /tmp/left-by-$$'
PATH="$tmp/bin:$PATH" "$here/as_a_user.sh" "OUT=$OUT" -- sh -c "$leaves" >"$tmp/log" 2>&1
check "as_a_user.sh, its command leaving a process and a file behind: the command's status" \
    test $? -eq 0
user='' mount=''
read -r user mount <"$OUT/user"
check "  the process ended" ended_within 5 "$(cat "$OUT/child" 2>/dev/null)"
check "  the file named and removed" grep -q "^/tmp/left-by-[0-9]*$" "$tmp/log"
check "  the account removed" not getent passwd "$user"
check "  and the mount" test ! -e "$(dirname "$mount")"
check "  no account left of its runs" test "$(getent passwd | wc -l)" -eq "$accounts_before"

PATH="$tmp/bin:$PATH" "$here/as_a_user.sh" "OUT=$OUT" ls -- true >"$tmp/log" 2>&1
check "as_a_user.sh with a word that is no NAME=VALUE is refused" test $? -eq 2
check "  saying which" grep -qF "'ls' is no NAME=VALUE" "$tmp/log"
check "  before an account is made" test "$(getent passwd | wc -l)" -eq "$accounts_before"

finish "runs stopped by a signal"
