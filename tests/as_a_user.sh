#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# The test command as an ordinary user runs it: not root, with no sudo, from a clone of the
# last commit under a long path with spaces and a letter outside ASCII, its TMPDIR on a
# mount where no program may run, and the session given as NAME=VALUE words. The user is
# made when missing, with no password; what the run made is removed after it, and when it
# is interrupted.
# usage: as_a_user.sh USER [NAME=VALUE...]     (as root)
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "as_a_user.sh needs root" >&2; exit 2; }
user=${1:?usage: $0 USER [NAME=VALUE...]}
shift
top=$(cd "$(dirname "$0")/.." && pwd)
id -u "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash -- "$user"
home=$(getent passwd "$user" | cut -d: -f6)
as_user() { runuser -u "$user" -- "$@"; }

# Root's own folder, which the user may pass through but not change: the clone's bundle and
# the noexec mount, both at names this script gives them.
shared=$(mktemp -d /var/tmp/quinnet5-user.XXXXXX)
theirs='' run=''
# shellcheck disable=SC2317  # run by the traps
cleanup() {
    trap '' INT TERM HUP
    set +e  # all of it, whatever one step finds
    # The run's whole session, every process the user's test command started in it.
    if [ -n "$run" ]; then
        pkill -TERM -s "$run"
        for _ in $(seq 100); do pgrep -s "$run" >/dev/null || break; sleep 0.1; done
        pkill -KILL -s "$run"
        wait "$run"
    fi
    [ -z "$theirs" ] || as_user rm -rf -- "$theirs"
    if mountpoint -q "$shared/tmp"; then umount -- "$shared/tmp"; fi
    rm -rf --one-file-system -- "$shared"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
chmod 711 "$shared"
git -C "$top" bundle create "$shared/quinnet5.bundle" HEAD 2>/dev/null
chmod 644 "$shared/quinnet5.bundle"
mkdir "$shared/tmp"
mount -t tmpfs -o "noexec,nosuid,nodev,size=4g,mode=700,uid=$(id -u "$user"),gid=$(id -g "$user")" \
    tmpfs "$shared/tmp"

# The user's own folder, in which the user clones.
theirs=$(as_user mktemp -d)
checkout="$theirs/Mes projets/$(printf 'un dossier assez long %.0s' {1..6})/quinnet ü"
as_user mkdir -p -- "$(dirname "$checkout")"
as_user git -c advice.detachedHead=false clone --quiet -- "$shared/quinnet5.bundle" "$checkout"
echo "as $user, from $checkout (${#checkout} characters), TMPDIR on a noexec mount"
# In the background and in a session of its own, so that a signal to this script ends the
# run, every process of it, at once.
# shellcheck disable=SC2016  # the inner shell's own $1
setsid runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" \
    USER="$user" LOGNAME="$user" TMPDIR="$shared/tmp" "$@" \
    sh -c 'cd "$1" && exec ./scripts/test.sh' _ "$checkout" </dev/null &
run=$!
status=0
wait "$run" || status=$?
run=''
exit "$status"
