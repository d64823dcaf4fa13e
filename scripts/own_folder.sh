# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that may run as root, to know a folder no other user can change.
# They cd into a folder the caller names and work inside it by relative names alone: the
# working folder stays the one that was checked, whatever is renamed above it. Each check
# fails closed: what cannot be read counts against the folder.

# Whether PATH holds a control character (a newline among them), which no name of ours has.
plain_name() {  # PATH
    [[ $1 != *[[:cntrl:]]* ]]
}

# Whether PATH has an access control list beyond its mode bits; true where ls cannot say.
has_acl() {  # PATH
    local long
    long=$(ls -ld -- "$1" 2>/dev/null) || return 0
    [[ ${long%% *} == *+ ]]
}

# Whether FOLDER is ours, and no one else may write to it: no write bit for group or others
# (with an ACL, the group bits are its mask, which bounds every named entry), and no ACL at
# all. Says why not, calling it NAME (default FOLDER), and returns 1.
only_ours() {  # FOLDER [NAME]
    local folder=$1 name=${2:-$1} owner mode
    read -r owner mode < <(stat -c '%u %a' -- "$folder" 2>/dev/null) ||
        { echo "${0##*/}: cannot read the owner and mode of $name" >&2; return 1; }
    if [ "$owner" != "$(id -u)" ]; then
        echo "${0##*/}: $name belongs to another user (uid $owner)" >&2
        return 1
    fi
    if ((8#$mode & 8#0022)); then
        echo "${0##*/}: $name can be written by other users (mode $mode)" >&2
        return 1
    fi
    if has_acl "$folder"; then
        echo "${0##*/}: $name has an access control list" >&2
        return 1
    fi
}
