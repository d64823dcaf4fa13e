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
# Helpers it runs are written to the build tree's scratch folder: /tmp may not let them run.
tmp=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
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
        sleep 60 &
        echo $! >"$TEST_DIR/slow.pid"
        : >"$TEST_DIR/slow.started"
        wait ;;
    many)  # a work folder that takes a while to remove
        mkdir "$work/many" && (cd "$work/many" && seq 60000 | xargs touch) ;;
    made)  # a tarball, made while another user moves the cache and leaves a link to theirs
        echo root >"$3"
        if [ -n "${SWAP_CACHE:-}" ]; then
            mv -T "$SWAP_CACHE" "$SWAP_CACHE.moved" && ln -s "$TEST_DIR/victim" "$SWAP_CACHE"
        fi
        : >"$TEST_DIR/mmdebstrap.ran"
        exit 0 ;;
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
mkdir -m 700 "$tmp/cache"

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
check "  that no one else can enter" test "$(stat -c %a "$tmp/new-cache")" = 700
check "  and mmdebstrap asked to fill it" test -e "$tmp/mmdebstrap.ran"

# A cache that is not root's alone: refused before anything is made or read from it.
mkdir "$tmp/nobodys" && chown nobody "$tmp/nobodys"
mkdir -m 775 "$tmp/group-writable"
mkdir -m 1777 "$tmp/world-writable"
mkdir -m 755 "$tmp/readable"
ln -s "$tmp/cache" "$tmp/link"
mkdir -m 700 "$tmp/tarball-nobodys"
tarball=$tmp/tarball-nobodys/$release-$(date -u +%Y%m%d).tar.gz
: >"$tarball" && chown nobody "$tarball"
mkdir -m 700 "$tmp/acl"
caches=(nobodys group-writable world-writable readable link tarball-nobodys)
# An ACL that grants nothing, which the mode does not show.
if setfacl -m u:nobody:- "$tmp/acl" 2>/dev/null; then caches+=(acl); fi
mkdir -m 700 "$tmp/new"$'\n'"line"
caches+=("new"$'\n'"line/cache")
for cache in "${caches[@]}"; do
    fresh "$tmp/$cache" "$tmp/log"
    status=$?
    check "cache '$cache' is refused" test "$status" -eq 1
    check "  before mmdebstrap runs" test ! -e "$tmp/mmdebstrap.ran"
    check "  saying why, in one line" test "$(grep -c 'fresh_root.sh: QUINNET_ROOT_CACHE: ' "$tmp/log")" -eq 1
done
check "a cache with a newline in its name is not made" test -z "$(ls -A "$tmp/new"$'\n'"line")"

# Root's own cache below a folder another user can write to, or below their link to a folder
# of root's: refused, and nothing of root's there is removed.
mkdir -m 777 "$tmp/open" && mkdir -m 700 "$tmp/open/cache"
fresh "$tmp/open/cache" "$tmp/log"
check "a cache in a folder others can write to is refused" \
    grep -qF "$tmp/open can be written by other users (mode 777)" "$tmp/log"
check "  before mmdebstrap runs" test ! -e "$tmp/mmdebstrap.ran"
mkdir -m 755 "$tmp/roots" "$tmp/other" && mkdir -m 700 "$tmp/roots/cache"
echo old >"$tmp/roots/cache/$release-20200101.tar.gz"
chown nobody "$tmp/other" && ln -s "$tmp/roots" "$tmp/other/link" && chown -h nobody "$tmp/other/link"
STAND_IN=made fresh "$tmp/other/link/cache" "$tmp/log"
check "a cache below another user's link to root's folder is refused" \
    grep -qF "$tmp/other belongs to another user" "$tmp/log"
check "  before mmdebstrap runs" test ! -e "$tmp/mmdebstrap.ran"
check "  root's older tarball there kept" test -f "$tmp/roots/cache/$release-20200101.tar.gz"
check "  and no new one written" test "$(ls -A "$tmp/roots/cache")" = "$release-20200101.tar.gz"

# Two runs at once, with no cache yet, of the same release and of two: each makes or takes
# the cache, and writes its tarball under a name of its own first.
for pair in same two; do
    rm -rf "$tmp/at-once"
    second=$release
    [ "$pair" = same ] || second=${release}two
    (STAND_IN=made QUINNET_ROOT_CACHE=$tmp/at-once "$here/fresh_root.sh" "$release" >"$tmp/first.log" 2>&1) &
    first=$!
    STAND_IN=made QUINNET_ROOT_CACHE=$tmp/at-once "$here/fresh_root.sh" "$second" >"$tmp/second.log" 2>&1
    wait "$first"
    for log in "$tmp/first.log" "$tmp/second.log"; do
        logs+=("$(sed -n 's/.*the whole output goes to \(\/var\/tmp\/.*\)$/\1/p' "$log")")
        check "two runs at once of $pair releases, a new cache: $(basename "$log" .log) takes it" \
            grep -q '^ok ([0-9]* s): a fresh .* root$' "$log"
    done
    check "  which holds the day's tarballs alone" \
        test "$(find "$tmp/at-once" -mindepth 1 | wc -l)" -eq "$([ "$pair" = same ] && echo 1 || echo 2)"
done

# Only root's own tarballs of the days before, at the cache's top, by the names the run gives
# them, are removed once today's is made: no other file of the cache, nor of a folder in it.
mkdir -m 700 "$tmp/kept" && mkdir "$tmp/kept/other" && chown nobody "$tmp/kept/other"
for file in other/$release-photos.tar.xz other/$release-20200101.tar.gz $release-notes.tar.gz \
    $release-20200101.tar.gz.keep $release-20200101.tar.gz; do
    echo old >"$tmp/kept/$file"
done
chown nobody "$tmp/kept/other/$release-photos.tar.xz"
STAND_IN=made fresh "$tmp/kept" "$tmp/log"
check "today's tarball is kept in the cache" test -f "$tmp/kept/$release-$(date -u +%Y%m%d).tar.gz"
check "  root's of a day before is removed" test ! -e "$tmp/kept/$release-20200101.tar.gz"
for file in other/$release-photos.tar.xz other/$release-20200101.tar.gz $release-notes.tar.gz \
    $release-20200101.tar.gz.keep; do
    check "  $file is kept" test -f "$tmp/kept/$file"
done

# Ctrl+C, or SIGTERM to its process group, as a terminal sends them, or SIGTERM to it alone,
# in the middle of a stage: it ends within seconds, its stage with it, removes its folder,
# and its log holds what the stage said until then.
set -m  # a process group of its own, as from a terminal
for row in "INT:its group" "TERM:its group" "TERM:it alone"; do
    signal=${row%:*}
    rm -f "$tmp/slow.started" "$tmp/slow.pid" "$tmp/work"
    STAND_IN=slow QUINNET_ROOT_CACHE=$tmp/cache "$here/fresh_root.sh" "$release" >"$tmp/log" 2>&1 &
    run=$!
    for _ in $(seq 300); do [ -e "$tmp/slow.started" ] && break; sleep 0.1; done
    if [ "${row#*:}" = "its group" ]; then kill "-$signal" -- "-$run"; else kill "-$signal" "$run"; fi
    check "SIG$signal to ${row#*:} during a stage ends the run within seconds" ended_within 10 "$run" ||
        kill -KILL -- "-$run"
    wait "$run"
    status=$?
    log=$(sed -n 's/.*the whole output goes to \(\/var\/tmp\/.*\)$/\1/p' "$tmp/log")
    logs+=("$log")
    check "  with status $((128 + $(kill -l "$signal")))" test "$status" -eq $((128 + $(kill -l "$signal")))
    check "  and the stage's own processes" ended_within 5 "$(cat "$tmp/slow.pid")"
    check "  saying so" grep -q "interrupted by SIG$signal" "$tmp/log"
    check "  removing its folder" test -s "$tmp/work" -a ! -e "$(cat "$tmp/work")"
    check "  its log holding what the stage said" grep -qF "the stand-in is under way" "$log"
    check "  and that it was interrupted" grep -qx "== interrupted" "$log"
done

# Ctrl+C, again and again, while the folder is removed: it is removed whole, and only then
# said to be.
rm -f "$tmp/work" "$tmp/mmdebstrap.ran"
STAND_IN=many QUINNET_ROOT_CACHE=$tmp/cache "$here/fresh_root.sh" "$release" >"$tmp/log" 2>&1 &
run=$!
for _ in $(seq 300); do [ -e "$tmp/mmdebstrap.ran" ] && break; sleep 0.1; done
for _ in $(seq 600); do kill -INT -- "-$run" 2>/dev/null || break; sleep 0.05; done
wait "$run"
status=$?
logs+=("$(sed -n 's/.*the whole output goes to \(\/var\/tmp\/.*\)$/\1/p' "$tmp/log")")
check "Ctrl+C while the folder is removed: its folder removed whole" \
    test -s "$tmp/work" -a ! -e "$(cat "$tmp/work")"
check "  the run's status its own, or Ctrl+C's if that came first" test "$status" -eq 1 -o "$status" -eq 130
check "  saying what is true" grep -qF "$([ "$status" -eq 1 ] && echo "): a fresh $release root" || echo "interrupted by SIGINT; its folder is removed")" "$tmp/log"
set +m

finish "fresh_root.sh against another user's links, caches and mounts"
