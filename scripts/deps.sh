#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if any is missing.
# usage: scripts/deps.sh [build]      (build: only what building and installing the program
#                                      needs, not the test and packaging tools)
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev fonts-liberation2 fonts-dejavu-core
)
if [ "${1:-}" != build ]; then
    packages+=(
        libgtest-dev libbenchmark-dev
        xvfb xauth xdotool python3 python3-xlib
        desktop-file-utils appstream dpkg-dev file lintian
        valgrind
        at-spi2-core dbus-daemon dbus-bin python3-pyatspi
        weston qt6-wayland
    )
fi

# Callers may ask for more, for their own tools.
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
