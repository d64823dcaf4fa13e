# shellcheck shell=bash
# The chores every script shares, written once: installing the Debian packages a purpose
# needs, running as root or through sudo, configuring the build folder when needed and
# building a target. Sourced by the scripts in this folder, never run on its own.
#
# After sourcing: $top is the project's folder (and the working folder), $build the build
# folder (BUILD_DIR, default build, relative to $top).

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-build}
cd "$top" || exit 1

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "${0##*/}: this step needs root: run it as root, or install sudo" >&2
        return 1
    fi
}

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

# Installs, with apt-get, those of the named Debian packages that are not installed yet.
install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# Installs debian/control's build dependencies, unless they are there already; options such
# as -Pnocheck (the build profile without the test tools) go to both tools.
install_build_deps() {
    if command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps "$@" 2>/dev/null; then
        return 0
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends \
        "$@" "$top"
}

# Installs the release's own clang, with CMake and Ninja, and the sanitizer and fuzzer
# runtimes of its version.
install_clang() {
    install_packages clang cmake ninja-build
    install_packages "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
}

# Installs what one or more purposes need (scripts/deps.sh lists them).
need() {
    "$top/scripts/deps.sh" "$@"
}

# A new build folder is for Ninja, which finds what a change needs rebuilt quickest; one
# configured before keeps its own generator.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

# Configures the build folder: a new one (or one whose last configure failed) for the
# program alone; one configured before, by this or by the test command, with the settings
# it has, so that tools installed since are found.
configure_program() {
    if [ -f "$build/CMakeCache.txt" ] && { [ -f "$build/Makefile" ] || [ -f "$build/build.ninja" ]; }; then
        cmake -S "$top" -B "$build" >/dev/null
    else
        cmake -S "$top" -B "$build" -DBUILD_TESTING=OFF >/dev/null
    fi
}

# Builds the named targets, in parallel.
build_targets() {
    cmake --build "$build" --parallel "$(nproc)" --target "$@"
}

# Builds the program, configuring the build folder first when needed.
build_program() {
    configure_program
    build_targets quinnet5
}
