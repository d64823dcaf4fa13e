#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# scripts/guard.sh, which every script that may run as root sources: the folders it takes and
# refuses, made by two runs at once, and its stages stopped by a signal to the script, to
# its group or to it alone, their own children with them.
# usage: guard_cases.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
guard=$here/../scripts/guard.sh
# Helpers it runs are written to the build tree's scratch folder: /tmp may not let them run.
tmp=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
tmp=$(cd "$tmp" && pwd -P)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$here/checks.sh"
root=false
[ "$(id -u)" -ne 0 ] || root=true

# A guard in a shell of its own, from FROM: prints the folder it entered, or its refusal.
guarded() {  # FROM [--make MODE] WHAT FOLDER [TRUSTED]
    # shellcheck source=scripts/guard.sh
    (cd "$1" && shift && source "$guard" && enter_guarded "$@" && pwd -P && echo "$guarded") 2>&1
}
accepts() {  # FOLDER [TRUSTED]: made where missing, entered, and named whole
    local out
    out=$(guarded "$tmp" --make 700 F "$@") || { echo "refused: $out" >&2; return 1; }
    if [ "$out" != "$(printf '%s\n%s' "$1" "$1")" ] || [ ! -d "$1" ]; then
        echo "entered: $out" >&2
        return 1
    fi
}
refuses() {  # WHY FOLDER [TRUSTED]: one line, naming the folder's fault and what to give
    local out status=0
    out=$(guarded "$tmp" --make 700 F "${@:2}") && status=0 || status=$?
    if [ "$status" -ne 1 ] || [ "$(wc -l <<<"$out")" -ne 1 ] || [[ $out != *"$1"* ]] ||
        [[ $out != *"; give F a folder ${3:+inside the checkout, or one }that no one but you can change" ]]; then
        echo "status $status: $out" >&2
        return 1
    fi
}

# The folders, one a row: what the guard makes of each.
mkdir -m 755 "$tmp/plain" "$tmp/group" "$tmp/trusted"
chmod 775 "$tmp/group"
ln -s "$tmp/plain" "$tmp/link"
mkdir -m 777 "$tmp/trusted/open"
check "a new folder is made, entered and named" accepts "$tmp/plain/new/deeper"
check "  with the mode asked" test "$(stat -c %a "$tmp/plain/new/deeper")" = 700
check "one already there is taken" accepts "$tmp/plain"
check "a name with . and .. is taken as spelled" \
    test "$(guarded "$tmp" --make 700 F "$tmp/plain/./x/../y" | tail -n 1)" = "$tmp/plain/y"
check "  making only the folder it spells" test -d "$tmp/plain/y" -a ! -e "$tmp/plain/x"
check "a relative name is taken from the working folder" \
    test "$(guarded "$tmp/plain" --make 755 F rel | tail -n 1)" = "$tmp/plain/rel"
check "  one named like an option too" \
    test "$(guarded "$tmp/plain" --make 755 F -wide | tail -n 1)" = "$tmp/plain/-wide"
check "a link at its last name is refused" refuses "$tmp/link is a symbolic link" "$tmp/link"
check "a link above it is refused" refuses "$tmp/link is a symbolic link" "$tmp/link/build"
check "  and nothing is made where it leads" test ! -e "$tmp/plain/build"
check "a folder above that a group may write to is refused" \
    refuses "$tmp/group can be written by other users (mode 775)" "$tmp/group/build"
check "  and nothing is made in it" test -z "$(ls -A "$tmp/group")"
check "one the caller names, every user may write to, is refused" \
    refuses "can be written by other users (mode 777)" "$tmp/trusted/open"
check "inside the trusted folder the walk starts there" accepts "$tmp/trusted/build" "$tmp/trusted"
check "  but what lies below it is checked" \
    refuses "$tmp/trusted/open can be written by other users" "$tmp/trusted/open/x" "$tmp/trusted"
mkdir -m 1777 "$tmp/trusted/sticky"
ln -s "$tmp/trusted" "$tmp/via-link"
check "a sticky folder as the folder itself, inside a trusted one named through a link, is refused" \
    refuses "$tmp/trusted/sticky can be written by other users (mode 1777)" "$tmp/via-link/sticky" \
    "$tmp/via-link"
check "a name beside the trusted folder's is not inside it" \
    refuses "$tmp/group can be written" "$tmp/group/x" "$tmp/gro"
touch "$tmp/file"
check "a file where a folder goes is refused" refuses "$tmp/file is not a folder" "$tmp/file/x"
check "a newline in its name is refused" refuses "its name holds a control character" "$tmp/a"$'\n'"b"
check "  before anything is made" test ! -e "$tmp/a"$'\n'"b"
check "an empty name is refused" refuses "it is empty" ""
if mkdir -m 755 "$tmp/acl" && setfacl -m u:nobody:- "$tmp/acl" 2>/dev/null; then
    check "a folder above with an ACL that grants nothing is refused" \
        refuses "$tmp/acl has an access control list" "$tmp/acl/build"
    setfacl -m u:nobody:rwx "$tmp/acl"
    check "one whose ACL grants writing is refused" \
        refuses "$tmp/acl can be written by other users (mode 775)" "$tmp/acl/build"
else
    echo "skipped: the ACL rows (no setfacl, or no ACLs on $tmp's file system)"
fi
if $root; then
    mkdir -m 755 "$tmp/theirs" && chown nobody "$tmp/theirs"
    check "a folder above of another user's is refused" \
        refuses "$tmp/theirs belongs to another user (uid $(id -u nobody))" "$tmp/theirs/build"
    check "  and nothing is made in it" test -z "$(ls -A "$tmp/theirs")"
    ln -s "$tmp/plain" "$tmp/theirs/link"
    check "their link to a folder of root's is refused" \
        refuses "$tmp/theirs belongs to another user" "$tmp/theirs/link/build"
    check "  and nothing is made where it leads" test ! -e "$tmp/plain/build"
    mkdir -m 1777 "$tmp/sticky" && mkdir -m 755 "$tmp/sticky/mine"
    check "a sticky folder of root's above it is passed" accepts "$tmp/sticky/mine/build"
    check "  but not as the folder itself" refuses "$tmp/sticky can be written" "$tmp/sticky"
    mkdir -m 755 "$tmp/sticky/theirs" && chown nobody "$tmp/sticky/theirs"
    check "  nor another user's in it" refuses "$tmp/sticky/theirs belongs to another user" \
        "$tmp/sticky/theirs/build"
else
    echo "skipped: another user's folders and root's sticky one (needs root to make them)"
fi

# Two runs at once make the same new folders: each takes them.
for round in 1 2 3 4 5; do
    pids=()
    for run in 1 2 3 4; do
        (guarded "$tmp" --make 700 F "$tmp/race$round/a/b/c" >"$tmp/race$round.$run" 2>&1) &
        pids+=($!)
    done
    ok=0
    for pid in "${pids[@]}"; do wait "$pid" && ok=$((ok + 1)); done
    check "four runs at once making the same folders, round $round: all take them" test "$ok" -eq 4
done

# Stages: a script whose stage starts a child of its own and waits on it, its clean-up
# saying what ended it.
cat >"$tmp/stages.sh" <<END
#!/usr/bin/env bash
set -euo pipefail
source "$guard"
trap 'cleaning_up; echo "cleaned up: \$(interruption)"; [ ! -e "$tmp/stopping" ] || echo "before the stage ended"' EXIT
# It takes a moment to end, and is waited for.
stage() {
    trap 'touch "$tmp/stopping"; sleep 0.5; rm "$tmp/stopping"; exit 1' INT TERM HUP
    sleep 60 &
    echo \$! >"$tmp/child"
    : >"$tmp/started"
    wait
}
status=0
run_stage \${STAGE_LOG:+--log "\$STAGE_LOG"} "\$@" || status=\$?
echo "the stage ended with \$status"
END
chmod +x "$tmp/stages.sh"
set -m  # a process group of its own, as from a terminal
for row in "INT:its group" "TERM:its group" "TERM:it alone" "HUP:it alone" "INT:it alone" \
    "TERM:it alone, the stage's output in a log of its own"; do
    signal=${row%%:*} whom=${row#*:}
    rm -f "$tmp/started" "$tmp/child" "$tmp/stopping" "$tmp/stage.log"
    log=''
    [ "$whom" = "${whom#*log}" ] || log=$tmp/stage.log
    STAGE_LOG=$log "$tmp/stages.sh" stage >"$tmp/log" 2>&1 &
    run=$!
    for _ in $(seq 300); do [ -e "$tmp/started" ] && break; sleep 0.1; done
    if [ "$whom" = "its group" ]; then kill "-$signal" -- "-$run"; else kill "-$signal" "$run"; fi
    check "SIG$signal to $whom during a stage ends the script" ended_within 10 "$run" ||
        kill -KILL -- "-$run"
    wait "$run"
    status=$?
    check "  with status $((128 + $(kill -l "$signal")))" test "$status" -eq $((128 + $(kill -l "$signal")))
    check "  the stage's own child with it" ended_within 5 "$(cat "$tmp/child")"
    check "  then cleans up, saying why" grep -qx "cleaned up: interrupted by SIG$signal" "$tmp/log"
    check "  once the stage has ended" not grep -q "before the stage ended" "$tmp/log"
    check "  and says nothing of the stage's end" not grep -q "the stage ended" "$tmp/log"
done
set +m
# A stage that itself ends with a signal's status is a stage's end, not a signal to the script.
"$tmp/stages.sh" sh -c 'exit 130' >"$tmp/log" 2>&1
check "a stage's own status 130 is returned" grep -qx "the stage ended with 130" "$tmp/log"
check "  and is no interruption" grep -qx "cleaned up: " "$tmp/log"
# shellcheck disable=SC2016  # the stage's own $line
"$tmp/stages.sh" sh -c 'read -r line; echo "read: $line"' <<<"typed" >"$tmp/log" 2>&1
check "a stage reads nothing of the script's input" grep -qx "read: " "$tmp/log"
STAGE_LOG=$tmp/stage.log "$tmp/stages.sh" sh -c 'echo said; echo complained >&2' >"$tmp/log" 2>&1
check "a stage's output and errors are added to its log" \
    test "$(cat "$tmp/stage.log")" = "$(printf 'said\ncomplained')"

finish "the guard and the stages"
