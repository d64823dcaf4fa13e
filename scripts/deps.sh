#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, those that are missing, through apt-get (as
# root, or through sudo). The same names serve Debian 12 and Debian 13.
# usage: scripts/deps.sh PURPOSE...
#   build       compiler, CMake, Qt 6 Widgets and the window's fonts: building, running and
#               installing the program
#   package     build, and what building the Debian package needs: build-essential,
#               debhelper, appstreamcli (the metadata in the form this release reads), and
#               git, which exports the files it tracks
#   test        package, and everything the tests use: GoogleTest, Google Benchmark, Xvfb,
#               weston, the accessibility bus, the validators, lintian, valgrind,
#               clang-format and shellcheck
#   listen      build, and the Orca screen reader on a private X server
#   screenshot  build, and a private X server with a screenshot tool
# EXTRA_PACKAGES adds more names, for a caller's own tools.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

build_packages=(
    g++ cmake make pkg-config
    qt6-base-dev fonts-liberation2 fonts-dejavu-core
)
x_packages=(xvfb xdotool)

[ $# -gt 0 ] || { sed -n '2,15s/^# \{0,1\}//p' "$0" >&2; exit 2; }
packages=()
for purpose in "$@"; do
    case $purpose in
        build) packages+=("${build_packages[@]}") ;;
        package) packages+=("${build_packages[@]}" build-essential dpkg-dev debhelper file appstream git) ;;
        test)
            packages+=(
                "${build_packages[@]}" build-essential dpkg-dev debhelper file git autopkgtest
                libgtest-dev libbenchmark-dev
                "${x_packages[@]}" xauth python3 python3-xlib openbox
                desktop-file-utils appstream lintian
                valgrind shellcheck clang-format-19
                at-spi2-core dbus-daemon dbus-bin python3-pyatspi
                weston qt6-wayland qt6-translations-l10n
            ) ;;
        listen) packages+=("${build_packages[@]}" "${x_packages[@]}" orca at-spi2-core dbus-daemon dbus-bin) ;;
        screenshot) packages+=("${build_packages[@]}" "${x_packages[@]}" imagemagick) ;;
        *) echo "deps.sh: unknown purpose '$purpose'" >&2; exit 2 ;;
    esac
done
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
# Package names only: a word apt-get would take as an option is refused.
for p in "${extra[@]}"; do
    [[ $p != -* ]] || { echo "deps.sh: EXTRA_PACKAGES holds '$p', which is no package name" >&2; exit 2; }
done
install_packages "${packages[@]}" "${extra[@]}"
