#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Installs what a purpose needs, that is missing, through apt-get (as root, or through
# sudo). What building needs is debian/control's Build-Depends, taken by apt-get build-dep:
# those marked <!nocheck> are what a package build's own tests use. The tools only the whole
# test command uses, which no package builder installs, are listed here. The same names
# serve Debian 12 and 13.
# usage: scripts/deps.sh PURPOSE...
#   build       the build dependencies without the test tools, and the fonts the window is
#               laid out for: building, running and installing the program
#   package     build, and git, which exports the files the package is built from
#   test        every build dependency, the developers' test tools included
#   listen      build, and the Orca screen reader on a private X server
#   screenshot  build, and a private X server with a screenshot tool
# EXTRA_PACKAGES adds more names, for a caller's own tools.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

# Not for building: what the window shows its texts in.
fonts=(fonts-liberation2 fonts-dejavu-core)
x_packages=(xvfb xauth xdotool)
# The developers' tools: the desktops the window is tried under, the accessibility bus, the
# package's and the sources' checks, and the benchmarks' library.
devtools=(acl at-spi2-core autopkgtest clang-format-19 dbus-bin dbus-daemon
    desktop-file-utils file git libbenchmark-dev lintian lld locales mutter openbox python3
    python3-pyatspi python3-xlib qt6-gtk-platformtheme qt6-wayland reuse shellcheck
    valgrind weston xauth xdotool xfwm4 xvfb)

[ $# -gt 0 ] || { sed -n '/^# usage:/,/^# EXTRA_PACKAGES/s/^# \{0,1\}//p' "$0" >&2; exit 2; }
profiles=(-Pnocheck)
packages=()
for purpose in "$@"; do
    case $purpose in
        build) packages+=("${fonts[@]}") ;;
        package) packages+=("${fonts[@]}" git) ;;
        test) profiles=() && packages+=("${devtools[@]}") ;;
        listen) packages+=("${fonts[@]}" "${x_packages[@]}" orca at-spi2-core dbus-daemon dbus-bin) ;;
        screenshot) packages+=("${fonts[@]}" "${x_packages[@]}" imagemagick) ;;
        *) echo "deps.sh: unknown purpose '$purpose'" >&2; exit 2 ;;
    esac
done
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
# Plain package names only, as Debian spells them: apt-get takes a word with a dash in
# front for an option, one with a dash at its end for a package to remove, and one with
# =, / or : for a version, a release or an architecture.
for p in "${extra[@]}"; do
    [[ $p =~ ^[a-z0-9][a-z0-9+.-]+$ && $p != *- ]] ||
        { echo "deps.sh: EXTRA_PACKAGES holds '$p', which is no package name" >&2; exit 2; }
done
install_build_deps "${profiles[@]}"
install_packages "${packages[@]}" "${extra[@]}"
