#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# A newcomer's machine: a fresh minimal Debian root (mmdebstrap --variant=minbase) of the
# given release, made from this machine's own apt sources, with a clean clone of this
# repository in root's home (/root, which no other user may enter), where every README
# command runs as written, as root:
#
#   ./scripts/test.sh                with --test-command only (CI runs it on the host too);
#                                    first, so that it is the one that finds the root bare
#   ./scripts/run.sh                 the window shows, is closed as a window manager
#                                    closes it, and the command ends with status 0
#   scripts/package.sh --install     the package, built by dpkg-buildpackage, checked and
#                                    linted (binary and source) with this release's tools,
#                                    started on X and on Wayland, run through autopkgtest,
#                                    and built twice more by reprotest, the second build
#                                    varied: the same bytes each time (tests/reproducible.sh;
#                                    not with --no-reprotest)
#   apt-get remove quinnet5          the program is gone
#   cmake ... && cmake --install     the program and its manual page in /usr/local
#   scripts/listen.sh                Orca speaks of the window
#   scripts/screenshot.sh OUT.png    a picture of the window
#
# and then, in a second fresh root holding nothing else, the package built above installed
# as a user installs it: the system's sans-serif is a proportional face, and the program
# starts on X and on Wayland. piuparts, in roots of its own, installs and purges it, removes
# and installs it again, and upgrades it to the same files under a higher version, as a new
# release's package would replace it, each time checking what it leaves. The X server
# (Xvfb) and the Wayland compositor (headless weston) run here, their sockets shared into
# the roots.
#
# A fresh root is kept as a tarball in QUINNET_ROOT_CACHE (default
# /var/cache/quinnet5-roots), one per release and day, and every check starts from a copy
# of it, never from a root a check has used. The cache is a folder of root's that no one
# else can enter (mode 700), below folders no one else can change (scripts/guard.sh), which
# this run makes, or finds so; it is read and written from inside, by name, and holds only
# root's own tarballs at its top. Runs at once share it: each writes a tarball under a name
# of its own and gives it the day's name once it is whole. Every stage runs; the last line
# counts them, and names the whole output's log, a new file in /var/tmp.
#
# Every mount the run makes is made in a mount namespace of its own, which the kernel takes
# down, every mount in it with it, busy or not, when the run ends; nothing mounted here is
# seen outside it. Its folder in /var/tmp is removed after that, never across a mount.
# Needs root, mmdebstrap, piuparts, dpkg-dev, git, Xvfb, xauth, xdotool, weston and python3-xlib
# here.
# usage: fresh_root.sh bookworm|trixie [--test-command] [--no-reprotest]
set -uo pipefail
usage="usage: $0 bookworm|trixie [--test-command] [--no-reprotest]"
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh_root.sh needs root" >&2; exit 2; }

# shellcheck source=scripts/guard.sh
source "$top/scripts/guard.sh"

if [ "${1:-}" != --in-namespace ]; then
    [ -n "${1:-}" ] || { echo "$usage" >&2; exit 2; }
    # The run, a stage of its own, which a signal to this script ends, its stage and its
    # servers with it. Its folder goes below all the same, whole.
    work=$(mktemp -d /var/tmp/quinnet5-root.XXXXXX) || exit 1
    # shellcheck disable=SC2317  # run by the EXIT trap
    remove_work() {
        local status=$?
        cleaning_up
        [ "$status" -eq 0 ] || [ -e "$work/namespace" ] ||
            echo "fresh_root.sh: no mount namespace of its own could be made here" >&2
        # The run's mounts ended with its namespace. One still seen here, under its folder,
        # was made from outside the run: it and the folder stay, for their owner to look at.
        if findmnt -rn -o TARGET | awk -v w="$work" '$0 == w || index($0, w "/") == 1 { f = 1 } END { exit !f }'; then
            echo "fresh_root.sh: something is mounted under $work; it is left as it is" >&2
            exit 1
        fi
        rm -rf --one-file-system -- "$work"
        if [ -e "$work" ]; then
            echo "fresh_root.sh: its folder $work could not be removed" >&2
            exit 1
        fi
        [ -z "$stopped_by" ] || echo "fresh_root.sh: $(interruption); its folder is removed" >&2
        exit "$status"
    }
    trap remove_work EXIT
    run_stage unshare --mount --propagation private -- "$here/fresh_root.sh" --in-namespace "$work" "$@"
    exit
fi
work=$2
shift 2
: >"$work/namespace"
release=${1:?$usage}
# A plain word: it names files in shared folders.
[[ $release =~ ^[a-z]+$ ]] || { echo "$usage" >&2; exit 2; }
with_tests=false reprotest=true
for option in "${@:2}"; do
    case $option in
        --test-command) with_tests=true ;;
        --no-reprotest) reprotest=false ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
done
cache=${QUINNET_ROOT_CACHE:-/var/cache/quinnet5-roots}

# A signal ends the stage under way (scripts/guard.sh), then the servers; what the stage
# wrote is in the log.
# shellcheck disable=SC2317  # run by the EXIT trap
end_servers() {
    local status=$?
    cleaning_up
    kill "${xvfb:-}" "${weston:-}" 2>/dev/null
    if [ -n "$stopped_by" ]; then
        echo "== interrupted" >>"${whole_log:-/dev/null}"
        echo "$release: $(interruption) (the whole output so far: ${whole_log:-none})" >&2
    fi
    exit "$status"
}
trap end_servers EXIT

passed=0 failed=0
# Every stage's whole output, kept after the run, in a file no one else has had a hand in.
whole_log=$(mktemp "/var/tmp/quinnet5-$release.XXXXXX.log") || exit 1
echo "$release: the whole output goes to $whole_log"
stage() {  # [--here] NAME COMMAND...: runs one stage, timed, its output in the log as it
    # comes; in a process group of its own, so that a signal to this script ends it at once,
    # or in this shell (--here), for a short stage that sets what later ones use
    local in_shell=false name start status from
    [ "$1" != --here ] || { in_shell=true && shift; }
    name=$1
    shift
    start=$(date +%s)
    echo "== $release: $name"
    echo "== $name" >>"$whole_log"
    from=$(($(stat -c %s -- "$whole_log") + 1))
    if $in_shell; then
        "$@" >>"$whole_log" 2>&1
        status=$?
    else
        status=0
        run_stage --log "$whole_log" "$@" || status=$?
    fi
    tail -c "+$from" -- "$whole_log" >"$work/stage.log"
    if [ "$status" -eq 0 ]; then
        echo "ok ($(($(date +%s) - start)) s): $name"
        tail -n 3 "$work/stage.log" | sed 's/^/    /'
        passed=$((passed + 1))
    else
        echo "FAIL ($(($(date +%s) - start)) s, status $status): $name; its last lines:" >&2
        tail -n 40 "$work/stage.log" | sed 's/^/    /' >&2
        failed=$((failed + 1))
    fi
    echo "== $name: status $status" >>"$whole_log"
    return "$status"
}

# shellcheck source=tests/debian_archive.sh
source "$here/debian_archive.sh"
mirror=$(debian_mirror) || exit 1

# Today's pristine root, copied from the cache into this run's folder, where every new root
# and piuparts read it; made first where the cache has none. Compressed, as piuparts takes
# it.
cached=$release-$(date -u +%Y%m%d).tar.gz
tarball=$work/$release.tar.gz
# Run inside the cache, which is checked once entered: names inside it are root's to give.
from_cache() {
    [ "$(stat -c %a .)" = 700 ] || {
        echo "fresh_root.sh: QUINNET_ROOT_CACHE: $cache may be entered by others; give it a folder of mode 700" >&2
        return 1
    }
    if [ ! -e "$cached" ] && [ ! -L "$cached" ]; then
        mmdebstrap --variant=minbase "$release" "$tarball" "$mirror" || return 1
        # Under its name only once it is whole, from a name of this run's.
        local part old
        part=$(mktemp ".$cached.XXXXXX") && cp -- "$tarball" "$part" && mv -T -- "$part" "$cached" ||
            return 1
        # The days before: root's own tarballs by the name this script gives them, no other.
        for old in "$release"-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9].tar.gz; do
            [ "$old" != "$cached" ] && [ -f "$old" ] && [ ! -L "$old" ] && [ -O "$old" ] &&
                rm -f -- "$old"
        done
    fi
    { [ -f "$cached" ] && [ ! -L "$cached" ] && [ -O "$cached" ] &&
        ! (($(stat -c 0%a -- "$cached") & 8#022)); } || {
        echo "fresh_root.sh: QUINNET_ROOT_CACHE: $cache/$cached is not a file of root's that only root can write to; remove it" >&2
        return 1
    }
    [ -e "$tarball" ] || cp -- "$cached" "$tarball"
}
root_from_cache() {
    (enter_guarded --make 700 QUINNET_ROOT_CACHE "$cache" && from_cache)
}
new_root() {  # PATH
    local root=$1
    mkdir -p "$root"
    tar -C "$root" -xzf "$tarball" || return 1
    cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mkdir -p "$root/tmp/.X11-unix" "$root/run/wayland"
}
# A command in a root, as root, with a newcomer's bare environment.
bare_env=(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    HOME=/root TERM=dumb)
in_root() {  # ROOT COMMAND...
    local root=$1
    shift
    chroot "$root" "${bare_env[@]}" "$@"
}
# The same, seeing only its own processes: Orca 43 does not start while another process of
# its user is named orca, another root's screen reader included.
in_root_alone() {  # ROOT COMMAND...
    local root=$1
    shift
    unshare --pid --fork --mount-proc="$root/proc" chroot "$root" "${bare_env[@]}" "$@"
}
# A program of a root as seen from here, for the checks that run here (run_program.sh and
# run_program_wayland.sh watch it with this machine's tools). exec keeps the process id.
root_program() {  # NAME ROOT COMMAND
    cat >"$work/$1" <<EOF
#!/bin/sh
exec chroot "$2" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root XDG_RUNTIME_DIR=/run/wayland \
    DISPLAY="\${DISPLAY:-}" WAYLAND_DISPLAY="\${WAYLAND_DISPLAY:-}" \
    QT_QPA_PLATFORM="\${QT_QPA_PLATFORM:-}" DESKTOP_STARTUP_ID="\${DESKTOP_STARTUP_ID:-}" \
    sh -c 'cd /root/quinnet5 2>/dev/null; exec $3'
EOF
    chmod +x "$work/$1"
}

# This machine's X server and compositor; the roots reach them through shared sockets, and
# the X server takes only the clients given its cookie, root's own in each root.
start_displays() {
    mkfifo "$work/display"
    export XAUTHORITY=$work/auth
    local cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$XAUTHORITY" && xauth -q add :0 MIT-MAGIC-COOKIE-1 "$cookie" || return 1
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -noreset -screen 0 1280x1024x24 -nolisten tcp \
        3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    read -r number <"$work/display" || return 1
    export DISPLAY=:$number
    xauth -q add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" || return 1
    runtime=$work/runtime
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-q \
        --idle-time=0 --debug >"$work/weston.log" 2>&1 &
    weston=$!
    for _ in $(seq 100); do [ -S "$runtime/wayland-q" ] && break; sleep 0.1; done
    [ -S "$runtime/wayland-q" ]
}
share_displays() {  # ROOT
    cp -- "$XAUTHORITY" "$1/root/.Xauthority" &&
        mount --bind /tmp/.X11-unix "$1/tmp/.X11-unix" && mount --bind "$runtime" "$1/run/wayland"
}
unshare_displays() {  # ROOT: the root's own X servers must not meet this one's socket
    umount "$1/tmp/.X11-unix" "$1/run/wayland"
}
on_x() { QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' "$@"; }
on_wayland() { XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-q QT_QPA_PLATFORM=wayland DISPLAY='' "$@"; }


# --- the stages --------------------------------------------------------------------------

readme=$work/readme/root
package_root=$work/package/root

clone() {
    new_root "$readme" && git clone --quiet --no-local "$top" "$readme/root/quinnet5" &&
        git -C "$readme/root/quinnet5" log -1 --format='clean clone at %h %s'
}
run_command() {
    root_program run-sh "$readme" ./scripts/run.sh
    share_displays "$readme" || return 1
    # The first command run installs the build dependencies and builds: the window may take
    # a while.
    on_x env QUINNET_WAIT_SECONDS=1800 "$here/run_program.sh" "$work/run-sh"
    local status=$?
    unshare_displays "$readme" || return 1
    return "$status"
}
test_command() {
    in_root "$readme" sh -c 'cd /root/quinnet5 && ./scripts/test.sh'
}
package_command() {
    in_root "$readme" sh -c 'cd /root/quinnet5 && scripts/package.sh --install' || return 1
    cp "$readme"/root/quinnet5/build/package/quinnet5_*.deb "$work/" || return 1
    in_root "$readme" dpkg-query -W quinnet5
}
package_checked() {
    # The checks' own tools; the package's checks use this release's dpkg and lintian.
    in_root "$readme" sh -c 'cd /root/quinnet5 &&
        EXTRA_PACKAGES="lintian autopkgtest reprotest faketime git" scripts/deps.sh package' \
        >/dev/null || return 1
    in_root "$readme" sh -c "cd /root/quinnet5 && tests/check_deb.sh build/package/$deb"
}
package_autopkgtest() {
    in_root "$readme" sh -c "cd /root/quinnet5/build/package &&
        autopkgtest $deb quinnet5_*.dsc -- null"
}
package_reproducible() {
    in_root "$readme" sh -c 'cd /root/quinnet5 && tests/reproducible.sh'
}
installed_package_starts() {  # ROOT
    root_program installed "$1" /usr/bin/quinnet5
    share_displays "$1" || return 1
    on_x "$here/run_program.sh" "$work/installed" &&
        on_x /usr/bin/python3 "$here/launcher_pairing.py" "$work/installed" \
            "$1/usr/share/applications/org.quinnet5.quinnet5.desktop" &&
        on_wayland "$here/run_program_wayland.sh" "$work/installed"
    local status=$?
    unshare_displays "$1" || return 1
    return "$status"
}
remove_command() {
    # As written; apt-get asks before it removes, so the answer is given.
    echo y | in_root "$readme" apt-get remove quinnet5 || return 1
    gone "$readme"
}
gone() {  # ROOT
    # shellcheck disable=SC2016  # dpkg-query's own field, not the shell's
    if in_root "$1" dpkg-query -W -f='${Status}' quinnet5 2>/dev/null | grep -q 'install ok'; then
        echo "quinnet5 is still installed"
        return 1
    fi
    [ ! -e "$1/usr/bin/quinnet5" ] || { echo "/usr/bin/quinnet5 is still there"; return 1; }
    echo "quinnet5 is removed"
}
cmake_install_command() {
    in_root "$readme" sh -c 'cd /root/quinnet5 &&
        cmake -S . -B build -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr/local &&
        cmake --build build && cmake --install build' || return 1
    [ -x "$readme/usr/local/bin/quinnet5" ] || { echo "no /usr/local/bin/quinnet5"; return 1; }
    grep -qF '"/usr/local/bin/quinnet5"' "$readme/usr/local/share/man/man1/quinnet5.1" ||
        { echo "the manual page does not name /usr/local/bin/quinnet5"; return 1; }
    echo "installed into /usr/local, the manual page naming the program there"
}
listen_command() {
    local said
    said=$(in_root_alone "$readme" sh -c 'cd /root/quinnet5 && scripts/listen.sh') ||
        { echo "$said"; return 1; }
    echo "$said"
    # Orca names the Search button, the spin button once the digit box is entered, and,
    # after the 3-digit search, how many emirps it found.
    grep -q 'says .*Search' <<<"$said" && grep -q 'says .*spin button' <<<"$said" &&
        grep -q 'says .*28 emirps' <<<"$said" || return 1
    # Three searches in a row by Return on Search, for 2, 3 and 4 digits: each count is
    # heard, with its own number.
    said=$(in_root_alone "$readme" sh -c 'cd /root/quinnet5 && scripts/listen.sh Return Tab Up \
        shift+Tab Return Tab Up shift+Tab Return') || { echo "$said"; return 1; }
    echo "$said"
    [ "$(grep -o -E '[0-9]+ emirps' <<<"$said" | tr '\n' ' ')" = "8 emirps 28 emirps 101 emirps " ]
}
screenshot_command() {
    in_root "$readme" sh -c 'cd /root/quinnet5 && scripts/screenshot.sh /tmp/window.png' || return 1
    # Said in the log, which is where the output goes (tee /dev/stderr would open it anew
    # and empty it).
    local picture
    picture=$(file "$readme/tmp/window.png")
    echo "$picture"
    grep -q 'PNG image data, 688 x 453' <<<"$picture"
}
package_alone() {
    new_root "$package_root" || return 1
    cp "$work/$deb" "$package_root/tmp/"
    in_root "$package_root" sh -c "export DEBIAN_FRONTEND=noninteractive
        apt-get update -q >/dev/null && apt-get install -y -q /tmp/$deb" || return 1
    local sans
    sans=$(in_root "$package_root" fc-match -f '%{family}|%{spacing}' sans-serif)
    echo "sans-serif is ${sans%%|*}"
    case $sans in
        *\|100 | *\|90 | *Mono*) echo "the system's sans-serif is monospaced: $sans"; return 1 ;;
    esac
}
package_piuparts() {
    # The upgrade starts from the package as built, which apt installs from an archive of
    # its own; piuparts then installs the next version's file over it.
    local archive=$work/archive
    mkdir -p "$archive" && cp "$work/$deb" "$archive/" &&
        (cd "$archive" && dpkg-scanpackages . >Packages) || return 1
    dpkg-deb -R "$work/$deb" "$work/next" &&
        sed -i 's/^Version: .*/&+next/' "$work/next/DEBIAN/control" &&
        dpkg-deb -b "$work/next" "$work/next.deb" >/dev/null || return 1
    # debconf's own scratch folder, which Debian 13's debconf leaves behind and Debian 12's
    # piuparts does not yet know to pass over.
    piuparts --basetgz="$tarball" --distribution="$release" --mirror="$mirror" \
        --install-remove-install --bindmount="$archive" \
        --extra-repo="deb [trusted=yes] file://$archive ./" \
        --ignore=/var/cache/debconf/tmp.ci/ "$work/next.deb"
}

stage "a fresh $release root" root_from_cache || exit 1
stage "clean clone" clone || exit 1
stage --here "this machine's X server and compositor" start_displays || exit 1
$with_tests && stage "./scripts/test.sh" test_command
stage "./scripts/run.sh" run_command
if stage "scripts/package.sh --install" package_command &&
    deb=$(cd "$work" && ls quinnet5_*.deb); then
    stage "the package and its source, checked with $release's lintian" package_checked
    stage "the installed package on X and on Wayland" installed_package_starts "$readme"
    stage "autopkgtest against the built package" package_autopkgtest
    $reprotest && stage "two more builds by reprotest, byte for byte the same" package_reproducible
    stage "apt-get remove quinnet5" remove_command
    if stage "the package alone in a second fresh root" package_alone; then
        stage "the package alone, on X and on Wayland" installed_package_starts "$package_root"
    fi
    stage "piuparts: installed, purged, removed, installed again and upgraded" package_piuparts
fi
stage "cmake --install build, into /usr/local" cmake_install_command
stage "scripts/listen.sh" listen_command
stage "scripts/screenshot.sh" screenshot_command

# Every stage's end is in the log: none emptied it behind the others' backs.
if [ "$(grep -c '^== .*: status [0-9]*$' "$whole_log")" -ne $((passed + failed)) ]; then
    echo "$release: the log lost some of the stages' output" >&2
    failed=$((failed + 1))
fi
echo "$release: $passed stages passed, $failed failed (the whole output: $whole_log)"
[ "$failed" -eq 0 ]
