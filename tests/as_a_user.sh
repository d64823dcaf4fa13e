#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# The test command (or COMMAND) as an ordinary user runs it: not root, with no sudo, from a
# clone of the last commit under a long path with spaces and a letter outside ASCII, its
# TMPDIR on a mount where no program may run, and the session given as NAME=VALUE words.
# The user is a new account, with no password, made for the run. The run is a stage
# (scripts/guard.sh); after it, and when it is interrupted, every process of the account
# is ended, and the mount, the account with its home and what it left at the top of /tmp,
# /var/tmp and /dev/shm are removed.
# usage: as_a_user.sh [NAME=VALUE...] [-- COMMAND...]     (as root)
set -euo pipefail
usage="usage: $0 [NAME=VALUE...] [-- COMMAND...]"
[ "$(id -u)" -eq 0 ] || { echo "as_a_user.sh needs root" >&2; exit 2; }
session=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    # A word of another form would be the command env runs.
    [[ $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || { echo "as_a_user.sh: '$1' is no NAME=VALUE; $usage" >&2; exit 2; }
    session+=("$1")
    shift
done
[ $# -eq 0 ] || shift
[ $# -gt 0 ] || set -- ./scripts/test.sh
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/guard.sh
source "$top/scripts/guard.sh"

# Root's own folder, which the user may pass through but not change: the clone's bundle and
# the noexec mount, both at names this script gives them.
new_work_folder /var/tmp/quinnet5-user.XXXXXX
user='' uid=''
# shellcheck disable=SC2317  # run by the EXIT trap
end_account() {
    [ -n "$uid" ] || return 0
    # Whatever session or group they made for themselves.
    local _ left
    for _ in $(seq 50); do
        pkill -KILL -U "$uid" || break
        sleep 0.1
    done
    if mountpoint -q "$work/tmp"; then umount -- "$work/tmp"; fi
    userdel --remove -- "$user" 2>/dev/null
    # What it made at the top of the folders every user may write to; below, what it made
    # goes with the folder it is in.
    left=$(find /tmp /var/tmp /dev/shm -xdev -mindepth 1 -maxdepth 1 -user "$uid" 2>/dev/null)
    if [ -n "$left" ]; then
        echo "as_a_user.sh: the run left these behind, now removed:" >&2
        echo "$left" >&2
        find /tmp /var/tmp /dev/shm -xdev -mindepth 1 -maxdepth 1 -user "$uid" \
            -exec rm -rf --one-file-system -- {} + 2>/dev/null
    fi
}
at_exit=end_account
chmod 711 "$work"
git -C "$top" bundle create "$work/quinnet5.bundle" HEAD 2>/dev/null
chmod 644 "$work/quinnet5.bundle"

user=quinnet5-$(od -An -N4 -tx4 /dev/urandom | tr -d ' ')
useradd --create-home --shell /bin/bash -- "$user"
uid=$(id -u "$user")
home=$(getent passwd "$user" | cut -d: -f6)
mkdir "$work/tmp"
mount -t tmpfs -o "noexec,nosuid,nodev,size=4g,mode=700,uid=$uid,gid=$(id -g "$user")" tmpfs "$work/tmp"

checkout="$home/Mes projets/$(printf 'un dossier assez long %.0s' {1..6})/quinnet ü"
# With the user's environment alone, not root's.
as_user() { runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" "$@"; }
as_user mkdir -p -- "$(dirname "$checkout")"
as_user git -c advice.detachedHead=false clone --quiet -- "$work/quinnet5.bundle" "$checkout"
echo "as $user, from $checkout (${#checkout} characters), TMPDIR on a noexec mount"
# shellcheck disable=SC2016  # the inner shell's own $1
run_stage runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" \
    USER="$user" LOGNAME="$user" TMPDIR="$work/tmp" "${session[@]}" \
    sh -c 'cd "$1" && shift && exec "$@"' _ "$checkout" "$@"
