# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that may run as root, to know a path no other user can change.

# Whether only root and we can change where PATH leads: every folder on the way from /
# down, as written and once its links are resolved, is root's or ours, and no other user
# can write to it, unless it is sticky (as /tmp is), where others cannot rename or remove
# what root or we made in it. A group may write where it is our own group and has no other
# member. What does not exist yet is ours to make. Says which folder fails, and returns 1.
trusted_path() {  # PATH
    local path spelled resolved
    spelled=$(realpath -s -m -- "$1") && resolved=$(realpath -m -- "$1") || return 1
    for path in "$spelled" "$resolved"; do
        _trusted_steps "$path" || return 1
    done
}
_trusted_steps() {  # ABSOLUTE_PATH
    local step=/ part owner group mode
    local -a parts
    IFS=/ read -r -a parts <<<"${1#/}"
    for part in '' "${parts[@]}"; do
        [ -z "$part" ] || step=${step%/}/$part
        [ -e "$step" ] || [ -L "$step" ] || return 0
        read -r owner group mode < <(stat -c '%u %g %a' -- "$step")
        if [ "$owner" -ne 0 ] && [ "$owner" -ne "$(id -u)" ]; then
            echo "${0##*/}: $step belongs to another user (uid $owner)" >&2
            return 1
        fi
        [ -L "$step" ] && continue
        if ((8#$mode & 8#1000)); then
            continue
        fi
        if ((8#$mode & 8#0002)); then
            echo "${0##*/}: every user can write to $step" >&2
            return 1
        fi
        if ((8#$mode & 8#0020)) && ! _own_group "$group"; then
            echo "${0##*/}: group $group, not ours alone, can write to $step" >&2
            return 1
        fi
    done
}
# Whether GID is our own primary group, with no member but us.
_own_group() {  # GID
    [ "$1" -eq "$(id -g)" ] || return 1
    local me members
    me=$(id -un)
    members=$(getent group "$1" | cut -d: -f4)
    [ -z "$members" ] || [ "$members" = "$me" ] || return 1
    ! getent passwd | awk -F: -v g="$1" -v me="$me" '$4 == g && $1 != me { found = 1 } END { exit !found }'
}
