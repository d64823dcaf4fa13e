#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Checks the run paths (RPATH and RUNPATH) of every program and shared library under the
# given folders: an empty entry is the folder the program is started from, a relative one
# is taken from there too, and one that another user can write to or make, or a folder
# above it they can change, lets them plant a library, so each of these fails. An entry
# is absolute or starts at $ORIGIN, the file's own folder, and names a folder that is there.
# usage: check_runpaths.sh FOLDER...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 FOLDER..." >&2; exit 2; }
# shellcheck source=scripts/guard.sh
source "$(dirname "$0")/../scripts/guard.sh"

# Whether only root and we can change what lies at DIR, a folder the loader will search:
# every folder from / down, as written and once its links are resolved, is unchangeable by
# others (a sticky one of root's, as /tmp is, aside; a link's own mode means nothing). Says
# which folder fails, and returns 1.
unchangeable() {  # DIR
    plain_name "$1" || { echo "a control character in its name"; return 1; }
    local spelled resolved path rest step
    if ! spelled=$(realpath -s -- "$1") || ! resolved=$(realpath -- "$1"); then
        echo "realpath cannot resolve it"
        return 1
    fi
    for path in "$spelled" "$resolved"; do
        step=/ rest=${path#/}
        while :; do
            if [ -L "$step" ]; then
                [ "$(stat -c %u -- "$step" 2>/dev/null)" = 0 ] || [ -O "$step" ] ||
                    { echo "$step belongs to another user"; return 1; }
            else
                unchangeable_folder --or-sticky "$step" "$step" || return 1
            fi
            [ -n "$rest" ] || break
            step=${step%/}/${rest%%/*}
            if [[ $rest == */* ]]; then rest=${rest#*/}; else rest=; fi
        done
    done
}

checked=0 bad=0
fail() {
    echo "FAIL: $1: $2" >&2
    bad=$((bad + 1))
}
while IFS= read -r -d '' file; do
    # Programs and shared libraries only (ELF types 2 and 3); objects have no run path.
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    case $(od -An -tu2 -j16 -N2 "$file" | tr -d ' ') in 2 | 3) ;; *) continue ;; esac
    checked=$((checked + 1))
    # A separate debug file has no dynamic section to read, and readelf says so.
    dynamic=$(readelf -d "$file" 2>/dev/null) || { fail "$file" "readelf cannot read it"; continue; }
    while IFS= read -r line; do
        case $line in *'(RPATH)'* | *'(RUNPATH)'*) ;; *) continue ;; esac
        # readelf prints a newline in a run path as it is, which ends the line early.
        if [[ ! $line =~ \[(.*)\]$ ]]; then
            fail "$file" "a run path that readelf cannot print on one line: [${line#*\[}"
            continue
        fi
        list=${BASH_REMATCH[1]}
        # Split at every colon, a trailing one included: that is the entry the loader
        # takes for the current folder.
        IFS=: read -r -a entries <<<"$list:"
        for entry in "${entries[@]}"; do
            dir=
            # shellcheck disable=SC2016  # the loader's own $ORIGIN, as it is written
            case $entry in
                '') fail "$file" "an empty run path entry in [$list]" ;;
                '$ORIGIN' | '$ORIGIN/'*) dir=$(dirname "$file")${entry#'$ORIGIN'} ;;
                '${ORIGIN}' | '${ORIGIN}/'*) dir=$(dirname "$file")${entry#'${ORIGIN}'} ;;
                /*) dir=$entry ;;
                *) fail "$file" "a relative run path entry '$entry' in [$list]" ;;
            esac
            [ -n "$dir" ] || continue
            if [ ! -d "$dir" ]; then
                fail "$file" "run path entry '$entry' names no folder, which whoever makes it fills"
            elif ! mode=$(stat -c %a -- "$dir"); then
                fail "$file" "run path entry '$entry': stat cannot read its folder"
            elif ((8#$mode & 8#0022)); then
                fail "$file" "run path entry '$entry' is a folder every user can write to"
            elif ! why=$(unchangeable "$dir"); then
                fail "$file" "run path entry '$entry' is not safe from other users: $why"
            fi
        done
    done <<<"$dynamic"
done < <(find "$@" -type f -size +63c -print0)

echo "$checked programs and libraries checked, $bad run path faults"
[ "$checked" -gt 0 ] || { echo "FAIL: no program or library under $*" >&2; exit 1; }
[ "$bad" -eq 0 ]
