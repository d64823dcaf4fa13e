# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The chores every script shares, written once: installing the Debian packages a purpose
# needs, running as root or through sudo, configuring the build folder when needed and
# building a target. Sourced by the scripts in this folder, never run on its own.
#
# After sourcing: $top is the project's folder (and the working folder), $build the build
# folder's whole path: BUILD_DIR (relative to $top), used only once guard.sh's guard has
# passed it, or build in the checkout.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
cd "$top" || exit 1
# shellcheck source=scripts/guard.sh
source "$top/scripts/guard.sh"
if [ -n "${BUILD_DIR:-}" ]; then
    # Whatever the caller names, CMake reads back from it (its cache may name code to run).
    enter_guarded --make 755 BUILD_DIR "$BUILD_DIR" "$top" || exit 1
    build=$guarded
    cd "$top" || exit 1
else
    build=$top/build
fi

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

# Whether the archive's lists, as apt has them, name each of these packages exactly.
known() {  # NAME...
    local p
    for p in "$@"; do
        # All of its list read: grep -q would end at the name, and apt-cache, writing on,
        # would fail for it.
        apt-cache pkgnames -- "$p" | grep -xF -- "$p" >/dev/null || return 1
    done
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
    # apt-get takes a name it does not know, with a dot or a star in it, for a pattern of
    # every name that matches: each must name exactly one package of the archive's. The
    # archive's lists are fetched first only where they lack a name (a fresh machine has none).
    known "${missing[@]}" || apt_update
    for p in "${missing[@]}"; do
        known "$p" || { echo "${0##*/}: no package is named '$p'" >&2; return 2; }
    done
    # Lists that name a package can still be too old for its files, on a machine kept long.
    apt_get install -y -q --no-install-recommends "${missing[@]}" ||
        { apt_update && apt_get install -y -q --no-install-recommends "${missing[@]}"; }
}
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
apt_update() { apt_get update -q; }

# Installs debian/control's build dependencies, unless they are there already; options such
# as -Pnocheck (the build profile without the test tools) go to both tools.
install_build_deps() {
    if command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps "$@" 2>/dev/null; then
        return 0
    fi
    apt_update
    apt_get build-dep -y -q --no-install-recommends "$@" "$top"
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
