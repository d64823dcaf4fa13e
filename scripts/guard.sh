# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by every script that may run as root: the one guard of the folders a caller names,
# and the one way a long step runs and is stopped. Each check fails closed: what cannot be
# read counts against the folder.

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

# Whether no one but root and us can change what FOLDER holds: it is root's or ours, and no
# other may write to it (with an ACL, the group bits are its mask, which bounds every named
# entry), or, with --or-sticky, it is sticky, as /tmp is, where no other can rename what
# root or we made. Says why not, calling it NAME, and returns 1.
unchangeable_folder() {  # [--or-sticky] FOLDER NAME
    local sticky=false owner mode
    [ "$1" != --or-sticky ] || { sticky=true && shift; }
    read -r owner mode < <(stat -c '%u %a' -- "$1" 2>/dev/null) ||
        { echo "cannot read the owner and mode of $2"; return 1; }
    if [ "$owner" != 0 ] && [ "$owner" != "$(id -u)" ]; then
        echo "$2 belongs to another user (uid $owner)"
        return 1
    fi
    $sticky && ((8#$mode & 8#1000)) && return 0
    if ((8#$mode & 8#0022)); then
        echo "$2 can be written by other users (mode $mode)"
        return 1
    fi
    if has_acl "$1"; then
        echo "$2 has an access control list"
        return 1
    fi
}

# Enters FOLDER, making what is missing of it with --make (mode MODE), once every folder from
# / down to it is a real folder, no link, that no one but root and us can change, a sticky
# one above it aside: then nothing on the way can be renamed or replaced by
# another, and the folder entered stays the one checked. Inside TRUSTED (the checkout, which
# is trusted as it stands: whoever can change it has changed this script) the walk starts
# there. A relative FOLDER is taken from the working folder. Two runs at once may both make
# a folder: each makes it if it can, and then checks what is there. The working folder is
# then FOLDER, its whole path in $guarded. Otherwise says in one line why, calling the folder
# WHAT, and what to give instead, and returns 1, the working folder unknown.
enter_guarded() {  # [--make MODE] WHAT FOLDER [TRUSTED]
    local mode=''
    [ "$1" != --make ] || { mode=$2 && shift 2; }
    local what=$1 folder=$2 trusted=${3:-} start=/ part why
    [ -n "$folder" ] || { guard_refusal "it is empty"; return 1; }
    plain_name "$folder" || { guard_refusal "its name holds a control character"; return 1; }
    [[ $folder == /* ]] || folder=$PWD/$folder
    # Spelled out, . and .. taken as written: each folder of the result is checked in turn.
    folder=$(realpath -s -m -- "$folder") || { guard_refusal "realpath cannot spell it out"; return 1; }
    [ -z "$trusted" ] || [[ $folder != "$trusted" && $folder != "$trusted"/* ]] || start=$trusted
    cd -P -- "$start" || { guard_refusal "cannot enter $start"; return 1; }
    if [ "$start" = / ]; then
        why=$(unchangeable_folder / /) || { guard_refusal "$why"; return 1; }
    fi
    guarded=$(pwd -P)
    guarded=${guarded%/}
    local rest=${folder#"$start"} steps=() i sticky
    IFS=/ read -r -a parts <<<"${rest#/}"
    for part in "${parts[@]}"; do [ -z "$part" ] || steps+=("$part"); done
    for ((i = 0; i < ${#steps[@]}; i++)); do
        part=${steps[i]}
        [ -z "$mode" ] || [ -e "$part" ] || [ -L "$part" ] || mkdir -m "$mode" -- "$part" 2>/dev/null || :
        guarded=$guarded/$part
        [ ! -L "$part" ] || { guard_refusal "$guarded is a symbolic link"; return 1; }
        [ -d "$part" ] || { guard_refusal "$guarded is not a folder"; return 1; }
        cd -P -- "$part" || { guard_refusal "cannot enter $guarded"; return 1; }
        # A sticky folder above it, not the folder itself, where others can make what it holds.
        sticky=--or-sticky
        [ "$i" -lt $((${#steps[@]} - 1)) ] || sticky=
        why=$(unchangeable_folder $sticky . "$guarded") || { guard_refusal "$why"; return 1; }
    done
    [ -n "$guarded" ] || guarded=/
    [ "$(pwd -P)" = "$guarded" ] || { guard_refusal "it moved while it was checked"; return 1; }
}

# enter_guarded's refusal, for the folder it calls $what, inside $trusted if it names one.
guard_refusal() {  # WHY
    echo "${0##*/}: $what: $1; give $what a folder ${trusted:+inside the checkout, or one }that no one but you can change" >&2
}

# --- stages --------------------------------------------------------------------------------
# A long step runs as a stage: in a process group of its own, reading nothing (so not sudo,
# which asks the terminal, where a group in the background is stopped). INT, TERM or
# HUP to the script, to its group or to it alone, is passed on to the stage's group; the
# stage is waited for until it has ended, what it left in its group is ended too, and the
# script exits with 128 and the signal's number. Its EXIT trap then cleans up, and
# $stopped_by names the signal. A signal while no stage runs ends the script at once, the
# same way.
stage_pid='' stopped_by=''
stop_on() {  # SIGNAL
    stopped_by=${stopped_by:-$1}
    if [ -n "$stage_pid" ]; then
        kill "-$1" -- "-$stage_pid" 2>/dev/null
        # Background work started in a script ignores SIGINT.
        [ "$1" = TERM ] || kill -TERM -- "-$stage_pid" 2>/dev/null
    else
        exit $((128 + $(kill -l "$1")))
    fi
}
for _signal in INT TERM HUP; do
    # shellcheck disable=SC2064  # the signal's name, fixed here
    trap "stop_on $_signal" "$_signal"
done
unset _signal

# Runs COMMAND as a stage and returns its status; on a signal, exits as said above. Its
# output goes where the script's does, or is added to LOG: a redirection of run_stage itself
# would hold for the clean-up too, which then would say nothing where it is seen.
run_stage() {  # [--log LOG] COMMAND...
    local status ended log=''
    [ "$1" != --log ] || { log=$2 && shift 2; }
    set -m
    if [ -z "$log" ]; then
        "$@" </dev/null &
    else
        "$@" </dev/null >>"$log" 2>&1 &
    fi
    stage_pid=$!
    set +m
    while :; do
        # A signal ends the wait early, and leaves ended unset: the stage is waited for again.
        unset -v ended
        status=0
        wait -n -p ended "$stage_pid" || status=$?
        if [ -n "${ended:-}" ] || [ "$status" -eq 127 ]; then break; fi
    done
    if [ -n "$stopped_by" ]; then
        kill -TERM -- "-$stage_pid" 2>/dev/null
        stage_pid=''
        exit $((128 + $(kill -l "$stopped_by")))
    fi
    stage_pid=''
    return "$status"
}

# For the EXIT trap's clean-up: it goes on whatever signal comes meanwhile.
cleaning_up() {
    trap '' INT TERM HUP
    set +e
}

# What the clean-up says of the run's end: "interrupted by SIGTERM", or nothing.
interruption() {
    [ -z "$stopped_by" ] || echo "interrupted by SIG$stopped_by"
}

# A new folder of the run's own, $work (mktemp -d's, after TEMPLATE), removed whole when
# the script exits, never across a mount; the command in $at_exit, if any, runs first. Then
# an interruption is said.
new_work_folder() {  # TEMPLATE
    work=$(mktemp -d "$1") || exit 1
    trap remove_work EXIT
}
# shellcheck disable=SC2317  # run by the EXIT trap
remove_work() {
    local status=$?
    cleaning_up
    [ -z "${at_exit:-}" ] || $at_exit
    if ! rm -rf --one-file-system -- "$work"; then
        echo "${0##*/}: its folder $work stays in part: a mount in it" >&2
        status=1
    fi
    [ -z "$stopped_by" ] || echo "${0##*/}: $(interruption); its folder is removed" >&2
    exit "$status"
}
