#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# tests/fresh_root.sh, which runs as root, against what another user of the machine can put
# in its way: a link at the name its log once had in /var/tmp, a cache folder or tarball of
# theirs or one they can write to, and a bind mount under its work folder, made by the run
# and busy, or made from outside it. mmdebstrap is a stand-in that does the harm asked of it
# and fails, which ends the run at its first stage; nothing is downloaded.
# usage: fresh_root_safety.sh         (as root; it skips, with status 77, otherwise)
set -uo pipefail
[ "$(id -u)" -eq 0 ] || { echo "fresh_root_safety.sh: needs root; skipped"; exit 77; }
# Inside a chroot no mount namespace of private mounts can be made (its / is no mount
# point), and fresh_root.sh runs on the machine itself.
if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "fresh_root_safety.sh: no mount namespace can be made here (a chroot); skipped"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
# shellcheck source=tests/checks.sh
source "$here/checks.sh"
release=quinnetsafety
old_log=/var/tmp/quinnet5-$release.log
busy=
logs=()
cleanup() {
    [ -z "$busy" ] || kill "$busy" 2>/dev/null
    # The logs the runs kept, which they named.
    local log
    for log in "${logs[@]}"; do
        [ -f "$log" ] && [ ! -L "$log" ] && [ -O "$log" ] && rm -f -- "$log"
    done
    # Only the link this test planted, never what may stand at that name instead.
    [ -L "$old_log" ] && [ "$(readlink "$old_log")" = "$tmp/victim.txt" ] && rm -f -- "$old_log"
    # What a run left mounted, by row 'mounted from outside', is this test's to take down.
    if [ -s "$tmp/work" ]; then
        umount "$(cat "$tmp/work")/outside" 2>/dev/null
        rm -rf --one-file-system -- "$(cat "$tmp/work")"
    fi
    rm -rf --one-file-system -- "$tmp"
}
trap cleanup EXIT

# The stand-in is given the tarball's path in the run's work folder; it notes the folder,
# does what STAND_IN asks there, and fails.
mkdir "$tmp/bin"
cat >"$tmp/bin/mmdebstrap" <<'EOF'
#!/bin/bash
work=$(dirname "$3")
echo "$work" >"$TEST_DIR/work"
case ${STAND_IN:-} in
    busy-mount)  # a bind mount in the run's own namespace, kept busy by a process in it
        mkdir "$work/bound" && mount --bind "$TEST_DIR/victim" "$work/bound" || exit 2
        (cd "$work/bound" && exec sleep 60) >/dev/null 2>&1 &
        echo $! >"$TEST_DIR/busy" ;;
    outside-mount)  # a bind mount made in the caller's namespace, where it stays
        mkdir "$work/outside" &&
            nsenter --mount="$TEST_NAMESPACE" mount --bind "$TEST_DIR/victim" "$work/outside" ;;
    slow)  # a stage that goes on until it is interrupted, having said something
        echo "the stand-in is under way"
        : >"$TEST_DIR/slow.started"
        sleep 60 ;;
esac
: >"$TEST_DIR/mmdebstrap.ran"
exit 1
EOF
chmod +x "$tmp/bin/mmdebstrap"
export TEST_DIR=$tmp TEST_NAMESPACE=/proc/$$/ns/mnt PATH="$tmp/bin:$PATH"

fresh() {  # CACHE LOG: a run of fresh_root.sh with the cache given, its output in LOG
    rm -f "$tmp/mmdebstrap.ran" "$tmp/work"
    mkdir -p "$tmp/victim" && echo kept >"$tmp/victim/file" && echo kept >"$tmp/victim.txt"
    local status=0
    QUINNET_ROOT_CACHE=$1 "$here/fresh_root.sh" "$release" >"$2" 2>&1 || status=$?
    logs+=("$(sed -n 's/.*the whole output goes to \(\/var\/tmp\/.*\)$/\1/p' "$2")")
    return "$status"
}
intact() { [ "$(cat "$tmp/victim/file" 2>/dev/null)" = kept ] && [ "$(cat "$tmp/victim.txt")" = kept ]; }
mkdir -m 755 "$tmp/cache"

# A link at the log's old fixed name: nothing is written through it.
if ln -s "$tmp/victim.txt" "$old_log"; then
    fresh "$tmp/cache" "$tmp/log"
    check "a run whose first stage fails fails" test $? -ne 0
    check "  and writes through no link at $old_log" intact
    check "  naming a log of its own" grep -qE "the whole output goes to /var/tmp/quinnet5-$release\.[A-Za-z0-9]{6}\.log$" "$tmp/log"
    check "  which holds the stage's output" grep -qF "== a fresh $release root: status" "${logs[-1]}"
    rm -f -- "$old_log"
else
    check "a link can be planted at $old_log" false
fi

# A bind mount left behind: the run's own, busy, goes with its namespace; one made from
# outside stays, and so does the folder it is in.
STAND_IN=busy-mount fresh "$tmp/cache" "$tmp/log"
busy=$(cat "$tmp/busy" 2>/dev/null)
check "a busy bind mount under the work folder: nothing is removed through it" intact
check "  and the work folder is gone" test ! -e "$(cat "$tmp/work")"
STAND_IN=outside-mount fresh "$tmp/cache" "$tmp/log"
status=$?
check "a bind mount made from outside the run: nothing is removed through it" intact
check "  the run fails" test "$status" -ne 0
check "  saying what it left" grep -qF "something is mounted under $(cat "$tmp/work")" "$tmp/log"
umount "$(cat "$tmp/work")/outside" && rm -rf --one-file-system -- "$(cat "$tmp/work")" && rm -f "$tmp/work"

# A cache folder that is not there yet is made, root's alone, and used.
fresh "$tmp/new-cache" "$tmp/log"
check "a missing cache folder is made" test -d "$tmp/new-cache"
check "  with no write bit for others" test -z "$(find "$tmp/new-cache" -maxdepth 0 -perm /go=w)"
check "  and mmdebstrap asked to fill it" test -e "$tmp/mmdebstrap.ran"

# A cache that is not root's alone: refused before anything is made or read from it.
mkdir "$tmp/nobodys" && chown nobody "$tmp/nobodys"
mkdir -m 775 "$tmp/group-writable"
mkdir -m 1777 "$tmp/world-writable"
ln -s "$tmp/cache" "$tmp/link"
mkdir -m 755 "$tmp/tarball-nobodys"
tarball=$tmp/tarball-nobodys/$release-$(date -u +%Y%m%d).tar.gz
: >"$tarball" && chown nobody "$tarball"
# Root's cache folder in a folder another user owns or everyone can write to, who could
# rename it once checked and put theirs in its place; and a link of root's to such a one.
mkdir -p "$tmp/above-nobodys/cache" && chown nobody "$tmp/above-nobodys"
mkdir -m 777 "$tmp/open" && mkdir -m 755 "$tmp/open/cache"
ln -s "$tmp/above-nobodys/cache" "$tmp/link-above"
for cache in nobodys group-writable world-writable link tarball-nobodys above-nobodys/cache \
    open/cache link-above; do
    fresh "$tmp/$cache" "$tmp/log"
    status=$?
    check "cache '$cache' is refused" test "$status" -eq 1
    check "  before mmdebstrap runs" test ! -e "$tmp/mmdebstrap.ran"
    check "  saying why" grep -qE '(only root can write to|not safe from other users); refused' "$tmp/log"
done

# Ctrl+C, or SIGTERM to its process group, as a terminal sends them, in the middle of a
# stage: it ends, removes its folder, and its log holds what the stage said until then.
set -m  # a process group of its own, as from a terminal
for signal in INT TERM; do
    rm -f "$tmp/slow.started"
    rm -f "$tmp/work"
    STAND_IN=slow QUINNET_ROOT_CACHE=$tmp/cache "$here/fresh_root.sh" "$release" >"$tmp/log" 2>&1 &
    run=$!
    for _ in $(seq 300); do [ -e "$tmp/slow.started" ] && break; sleep 0.1; done
    kill "-$signal" -- "-$run"
    wait "$run"
    status=$?
    log=$(sed -n 's/.*the whole output goes to \(\/var\/tmp\/.*\)$/\1/p' "$tmp/log")
    logs+=("$log")
    check "SIG$signal during a stage ends the run" test "$status" -eq "$([ "$signal" = INT ] && echo 130 || echo 143)"
    check "  saying so" grep -q "interrupted" "$tmp/log"
    check "  removing its folder" test ! -e "$(cat "$tmp/work")"
    check "  its log holding what the stage said" grep -qF "the stand-in is under way" "$log"
    check "  and that it was interrupted" grep -qx "== interrupted" "$log"
done
set +m

finish "fresh_root.sh against another user's links, caches and mounts"
