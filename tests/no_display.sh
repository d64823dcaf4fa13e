#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Starts the program where it cannot start: each time it must say why in one line on
# standard error, and end with status 1, never an abort. Where the display is the cause,
# the line names it; otherwise it passes Qt's own diagnosis on; what the libraries beneath
# print themselves comes before it, as they print it.
# A start that goes on prints what Qt warned of meanwhile, as Qt prints it.
# At a limit on processes or memory too low to start, it says so in that one line too, and
# a limit that leaves room enough starts it as ever: it never hangs.
# usage: no_display.sh PROGRAM [--no-memory-limit]     (the option for a sanitizer build,
#                                                      whose shadow memory no limit fits)
set -uo pipefail
program=${1:?usage: $0 PROGRAM [--no-memory-limit]}
memory_limits=true
[ "${2:-}" = --no-memory-limit ] && memory_limits=false
# Helpers it runs are written to the build tree's scratch folder: /tmp may not let them run.
work=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
trap 'kill "${xvfb:-}" "${locked:-}" 2>/dev/null; rm -rf "$work" ${copy:+"$copy"}' EXIT

# Two X servers: one that anyone may use, one that wants a cookie nobody is given.
mkfifo "$work/open" "$work/locked"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 800x600x24 3>"$work/open" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/open" || { echo "Xvfb did not start" >&2; exit 1; }
open_display=:$number
printf 'add :0 . %s\n' "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" |
    xauth -q -f "$work/cookie" source - 2>/dev/null
Xvfb -displayfd 3 -noreset -nolisten tcp -auth "$work/cookie" -screen 0 800x600x24 3>"$work/locked" \
    >/dev/null 2>&1 &
locked=$!
read -r number <"$work/locked" || { echo "Xvfb did not start" >&2; exit 1; }
locked_display=:$number

passed=0 failed=0
target=$program
check() {  # NAME PATTERN LIBRARY ENV...: status 1 within 30 s, and standard error ends in the one line
    # PATTERN matches, after what the libraries beneath Qt printed themselves, which LIBRARY
    # matches ('' for nothing at all)
    local name=$1 pattern=$2 library=$3
    shift 3
    local err status last before
    err=$(timeout 30 env "$@" "$target" 2>&1 >/dev/null)
    status=$?
    last=${err##*$'\n'}
    before=${err%"$last"}
    before=${before%$'\n'}
    # shellcheck disable=SC2053
    [ "$status" -eq 1 ] && [[ $last == $pattern ]] &&
        [ "$(grep -c "^quinnet5:" <<<"$err")" -eq 1 ] &&
        if [ -z "$library" ]; then [ -z "$before" ]; else [[ $before == $library ]]; fi
    report $? "$name" "status $status" "$err"
}
report() {  # OK NAME WHAT ERR: counts a case, and shows standard error when it failed
    if [ "$1" -eq 0 ]; then
        echo "ok: $2: $4"
        passed=$((passed + 1))
    else
        echo "FAIL: $2: $3, standard error:" >&2
        printf '    %s\n' "$4" >&2
        failed=$((failed + 1))
    fi
}
# Where a start finds no runtime folder, Qt makes one in TMPDIR: ours, not the machine's /tmp.
bare=(-u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "HOME=$work" "TMPDIR=$work")
check "DISPLAY unset" "quinnet5: could not open the display: DISPLAY is not set" '' \
    "${bare[@]}" QT_QPA_PLATFORM=xcb
check "DISPLAY unset, with Qt's platform debugging on: still the display" \
    "quinnet5: could not open the display: DISPLAY is not set" '' \
    "${bare[@]}" QT_QPA_PLATFORM=xcb 'QT_LOGGING_RULES=qt.qpa.*=true'
check "DISPLAY names no server" 'quinnet5: could not open the display ":98765"' '' \
    "${bare[@]}" DISPLAY=:98765 QT_QPA_PLATFORM=xcb
check "the X server refuses us: libxcb's reason, then the display" \
    "quinnet5: could not open the display \"$locked_display\"" '*uthoriz*' \
    "${bare[@]}" DISPLAY="$locked_display" QT_QPA_PLATFORM=xcb
check "Wayland without XDG_RUNTIME_DIR: libwayland's complaint, then the display" \
    'quinnet5: could not open the display "wayland-0"' '*XDG_RUNTIME_DIR*' \
    -u XDG_RUNTIME_DIR "${bare[@]}" QT_QPA_PLATFORM=wayland
check "wayland, then xcb: both displays named" \
    'quinnet5: could not open the display "wayland-0" or ":98765"' '*XDG_RUNTIME_DIR*' \
    -u XDG_RUNTIME_DIR "${bare[@]}" DISPLAY=:98765 'QT_QPA_PLATFORM=wayland;xcb'
check "no such platform plugin, with a working display: Qt's diagnosis, not the display" \
    'quinnet5: *"bogus"*' '' \
    "${bare[@]}" DISPLAY="$open_display" QT_QPA_PLATFORM=bogus
check "a platform with no screen: one line, no abort" 'quinnet5: *screen*' '' \
    "${bare[@]}" QT_QPA_PLATFORM=linuxfb:fb=/dev/null
# Descriptors 3 to 59 open of 64, as a program that leaks them would start it, less the
# first of them: free ones below open ones.
check "file descriptors nearly used up: said so, not a trap" \
    'quinnet5: too many files open: * file descriptors free, *' '' \
    "${bare[@]}" DISPLAY="$open_display" QT_QPA_PLATFORM=xcb /usr/bin/python3 -c '
import os, resource, sys
resource.setrlimit(resource.RLIMIT_NOFILE, (64, 64))
fds = [os.open("/dev/null", os.O_RDONLY) for _ in range(3, 60)]
for fd in fds:
    os.set_inheritable(fd, True)
os.close(fds[0])
os.execv(sys.argv[1], sys.argv[1:])'
# No /dev/null, as in a minimal container: the descriptors are counted without it. A
# mount namespace of its own hides /dev: root makes one as it is, anyone else in a user
# namespace. Inside a chroot neither can be made (its / is no mount point): those cases are
# skipped there, and say so.
if [ "$(id -u)" -eq 0 ]; then own_mounts=(unshare --mount); else own_mounts=(unshare --map-root-user --mount); fi
no_dev=true
"${own_mounts[@]}" true 2>/dev/null || no_dev=false
$no_dev || echo "skipped: the starts without /dev/null (no mount namespace can be made here)"
# shellcheck disable=SC2016
$no_dev && check "no /dev/null: the display's reason, not the descriptors" \
    "quinnet5: could not open the display: DISPLAY is not set" '' \
    "${bare[@]}" QT_QPA_PLATFORM=xcb "${own_mounts[@]}" \
    sh -c 'mount -t tmpfs none /dev && exec "$0"'
# The display's name as the environment gives it, a terminal's control sequence, DEL and
# all.
check "control characters in the display's name, shown escaped" \
    'quinnet5: could not open the display ":98765\\x1b\[2J\\x7f\\x9b2J"' '' \
    "${bare[@]}" DISPLAY=$':98765\e[2J\x7f\xc2\x9b2J' QT_QPA_PLATFORM=xcb

# Too few processes for the threads Qt starts, for a user who runs nothing else: one
# line, and a limit of three starts it. Root's limit is not enforced, so the starts take
# a user ID no process has.
# That user may not reach the build (a checkout in /root): it runs a copy of the program,
# its layer beside it as the run path finds it, in a folder of its own.
reachable=false
if [ "$(id -u)" -eq 0 ]; then
    uid=64000
    while pgrep -U "$uid" >/dev/null; do uid=$((uid + 1)); done
    as_user=(setpriv "--reuid=$uid" "--regid=$uid" --clear-groups)
    copy=$(mktemp -d)
    mkdir -p "$copy/bin" "$copy/lib"
    cp -- "$program" "$copy/bin/"
    layer=$(dirname -- "$program")/../lib/quinnet5
    [ ! -d "$layer" ] || cp -R -- "$layer" "$copy/lib/"
    # The tests' fonts, which the build tree's configuration names, with no cache of its own.
    if [ -n "${FONTCONFIG_FILE:-}" ]; then
        grep -v '<cachedir>' -- "$FONTCONFIG_FILE" >"$copy/fonts.conf"
        export FONTCONFIG_FILE=$copy/fonts.conf
    fi
    chmod -R a+rX "$copy"
    # A runtime folder of that user's, which goes with the copy.
    mkdir -m 700 "$copy/runtime" && chown "$uid:$uid" "$copy/runtime"
    as_user+=(env "XDG_RUNTIME_DIR=$copy/runtime")
    user_program=$copy/bin/$(basename -- "$program")
    if "${as_user[@]}" test -x "$user_program"; then
        reachable=true
    else
        echo "skipped: the process limits (user $uid cannot reach $copy, a copy of the program)"
    fi
fi
if $reachable; then
    target=$user_program
    for processes in 1 2; do
        # shellcheck disable=SC2016
        check "ulimit -u $processes: the thread that could not start named" \
            'quinnet5: could not start a thread: * (see ulimit -u, ulimit -s and ulimit -v)' '' \
            "${bare[@]}" DISPLAY="$open_display" QT_QPA_PLATFORM=xcb HOME=/ "${as_user[@]}" \
            bash -c "ulimit -u $processes && exec \"\$0\""
    done
    target=$program
    printf '#!/bin/bash\nexport HOME=/\nexec %s bash -c "ulimit -u 3 && exec %q"\n' \
        "${as_user[*]}" "$user_program" >"$work/three"
    chmod +x "$work/three"
    out=$(DISPLAY=$open_display QT_QPA_PLATFORM=xcb "$(dirname "$0")/run_program.sh" "$work/three" 2>&1)
    report $? "ulimit -u 3: the window shows and closes" "run_program.sh" "$out"
elif [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the process limits (they need root, to start as a user who runs nothing else)"
fi

# A stack limit so large that three threads' stacks add up just past what a size can hold,
# where a sum that wrapped would come to 2 kB: the need stops at the largest instead, and
# the start is refused in our line, which says no start fits.
huge=6004799503160662
if $memory_limits && bash -c "ulimit -S -s $huge" 2>/dev/null; then
    check "ulimit -s $huge with ulimit -v 400000: the need does not wrap" \
        "quinnet5: not enough memory to start: ulimit -v allows 400000 kB, too little for any start with ulimit -s at $huge kB" \
        '' "${bare[@]}" DISPLAY="$open_display" QT_QPA_PLATFORM=xcb \
        bash -c "ulimit -S -s $huge && ulimit -v 400000 && exec \"\$0\""
fi

# Starts the program under one ulimit; sets $outcome to window, hang, or the status, and
# $err to what it said.
limited_start() {  # OPTION VALUE [STACK_KB]
    local pid started=false
    env "${bare[@]}" DISPLAY="$open_display" QT_QPA_PLATFORM=xcb \
        bash -c "${3:+ulimit -S -s $3 && }ulimit $1 $2 && exec \"\$0\"" "$program" >/dev/null 2>"$work/err" &
    pid=$!
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        if DISPLAY=$open_display xdotool search --pid "$pid" --name '^Quinnet #5$' >/dev/null 2>&1; then
            started=true
            break
        fi
        sleep 0.1
    done
    if $started || kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        wait "$pid" 2>/dev/null
        outcome=$($started && echo window || echo hang)
    else
        outcome=0
        wait "$pid" || outcome=$?
    fi
    err=$(cat "$work/err")
}
# Whether $err ends in our one line, and only it of ours.
said_ours() {  # PATTERN
    local last=${err##*$'\n'}
    # shellcheck disable=SC2053
    [ "$outcome" = 1 ] && [[ $last == $1 ]] && [ "$(grep -c '^quinnet5:' <<<"$err")" -eq 1 ]
}

# Under a limit on the address space (-v) or on data (-d) rising from too little to load
# (and on the address space again with a large stack, as large as each thread's is made)
# the program to enough to start it, no start hangs or crashes: each that fails says so in
# our one line, status 1, or, before the program's own code runs, in the dynamic loader's
# words, or as the C++ runtime's abort on a std::bad_alloc. Our line names the limit and
# what a start needs, and a limit of that need starts it.
if $memory_limits; then
    while read -r option from stack; do
        if [ -n "$stack" ] && ! bash -c "ulimit -S -s $stack" 2>/dev/null; then
            echo "skipped: ulimit $option under a stack of $stack kB, which the hard limit does not allow"
            continue
        fi
        started=false ours=false needed=0
        for ((kb = from; kb <= 400000; kb += 2500)); do
            limited_start "$option" "$kb" "$stack"
            if [ "$outcome" = window ]; then
                started=true
                break
            elif [ "$outcome" = hang ]; then
                report 1 "ulimit $option $kb" "hangs: no window and no end after 20 s" "$err"
                break
            elif said_ours "quinnet5: *"; then
                ours=true
                if [[ $err =~ "ulimit $option allows $kb kB, a start needs about "([0-9]+)" kB"$ ]]; then
                    needed=${BASH_REMATCH[1]}
                fi
            elif [ "$outcome" -eq 127 ] && [[ $err == *'error while loading shared libraries'* ]] && ! $ours; then
                :
            elif [ "$outcome" -eq 134 ] && [[ $err == *"instance of 'std::bad_alloc'"* ]] && ! $ours; then
                :
            else
                report 1 "ulimit $option $kb" "status $outcome, not our line" "$err"
            fi
        done
        report "$($started && echo 0 || echo 1)" "ulimit $option: a limit that leaves room starts it" \
            "no start up to 400000 kB" ""
        report "$([ "$needed" -gt 0 ] && echo 0 || echo 1)" \
            "ulimit $option: a start refused names the limit and what a start needs" \
            "no line named them" ""
        # At the edge our line names: 1 kB short, refused in the same words; at it, a window.
        if [ "$needed" -gt 0 ]; then
            short=$((needed - 1))
            limited_start "$option" "$short" "$stack"
            said_ours "quinnet5: not enough memory to start: ulimit $option allows $short kB, a start needs about $needed kB"
            report $? "ulimit $option $short${stack:+ (stack $stack kB)}, 1 kB short of the need named: our line" \
                "$outcome" "$err"
            limited_start "$option" "$needed" "$stack"
            report "$([ "$outcome" = window ] && echo 0 || echo 1)" \
                "ulimit $option $needed${stack:+ (stack $stack kB)}, the need named: the window shows" \
                "$outcome" "$err"
        fi
    done <<FROM
-v 50000
-d 1000
-v 100000 65536
FROM
fi

# Under a stack limit too small for the libraries' parsers: our one line, or the window.
# (Below about 22 kB the dynamic loader and the libraries' initialisers crash before the
# program runs, as /bin/true does below 16 kB.) A sanitizer build's stack is its own.
$memory_limits && while read -r kb expected; do
    limited_start -s "$kb"
    if [ "$expected" = window ]; then
        [ "$outcome" = window ]
    else
        said_ours "quinnet5: too small a stack to start: ulimit -s allows $kb kB, a start needs * kB"
    fi
    report $? "ulimit -s $kb: $expected" "$outcome" "$err"
done <<ROWS
48 refused
256 refused
511 refused
512 window
8192 window
unlimited window
ROWS
# Just above where the loader itself gives out, the refusal is written with the little stack
# there is, start after start (stdio's unbuffered standard error took 8 kB of it, and
# crashed about one start in four at 20 kB).
if $memory_limits; then
    refused=0
    for _ in $(seq 20); do
        limited_start -s 20
        said_ours "quinnet5: too small a stack to start: ulimit -s allows 20 kB, a start needs * kB" &&
            refused=$((refused + 1))
    done
    report "$((refused == 20 ? 0 : 1))" "ulimit -s 20, twenty starts: each refused in our line" \
        "$refused of 20 refused" "$err"
fi

# QT_FATAL_WARNINGS aborts at the first warning: what was held comes out before the abort.
# (A UTF-8 locale, or Qt 6.8 would warn of the locale first.)
err=$(env "${bare[@]}" DISPLAY="$open_display" QT_QPA_PLATFORM=xcb QT_FATAL_WARNINGS=1 \
    LC_ALL=C.UTF-8 QT_SCALE_FACTOR_ROUNDING_POLICY=Bogus timeout 30 "$program" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 134 ] && grep -q '^Unknown scale factor rounding policy: Bogus' <<<"$err"
report $? "QT_FATAL_WARNINGS: the warning printed, then Qt's abort" "status $status" "$err"

# Started without standard input, output or error, and a warning to print: the window
# works and closes with 0. The last start has no /dev/null to lead them to either.
quoted=$(printf %q "$program")
while IFS='|' read -r name line; do
    [[ $name != *"/dev/null"* ]] || $no_dev || continue
    printf '#!/bin/bash\nexport QT_STYLE_OVERRIDE=bogus\n%s\n' "$line" >"$work/closed"
    chmod +x "$work/closed"
    out=$(DISPLAY=$open_display QT_QPA_PLATFORM=xcb "$(dirname "$0")/run_program.sh" "$work/closed" 2>&1)
    report $? "started $name, a warning to print: the window answers" "run_program.sh" "$out"
done <<CASES
without standard error|exec $quoted 2>&-
without standard input, output or error|exec $quoted 0<&- 1>&- 2>&-
without standard error or /dev/null|exec ${own_mounts[*]} sh -c 'mount -t tmpfs none /dev && exec "\$0" 2>&-' $quoted
CASES

# A start that goes on: what Qt warned of while starting comes out once the window shows,
# as Qt itself prints it. The program runs on until timeout ends it.
# A setting Qt does not know, which it warns of as it starts on every release, and a
# runtime folder nobody can make, root included, which Qt 6.4 warns of with no category.
# Its window is closed as a window manager closes it once it shows: the close comes after the
# event loop's first turn, where what was held comes out, however slow the start.
printf '#!/bin/bash\nexec env %s DISPLAY=%q QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=/dev/null/x QT_SCALE_FACTOR_ROUNDING_POLICY=Bogus %q 2>%q >/dev/null\n' \
    "$(printf '%q ' "${bare[@]}")" "$open_display" "$program" "$work/warned" >"$work/warning"
chmod +x "$work/warning"
DISPLAY=$open_display "$(dirname "$0")/run_program.sh" "$work/warning" >/dev/null 2>&1
shown=$?
err=$(cat "$work/warned")
[ "$shown" -eq 0 ] && grep -q '^Unknown scale factor rounding policy: Bogus' <<<"$err" &&
    ! grep -v -e '^Unknown scale factor rounding policy: Bogus' -e '^QStandardPaths: .*/dev/null/x' \
        <<<"$err"
report $? "a warning while starting, printed once the window shows" "as Qt prints it" "$err"
# A screen that makes no sense: the window asks for no size below zero.
for factor in 0 nan; do
    err=$(env "${bare[@]}" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor timeout 3 "$program" 2>&1 >/dev/null)
    ! grep -q 'Negative sizes' <<<"$err"
    report $? "QT_SCALE_FACTOR=$factor: no negative size asked for" "Qt warned" "$err"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
