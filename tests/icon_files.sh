# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the install and package checks: the icon theme's PNGs, one a size, as the top
# CMakeLists.txt lists the sizes and names the program, which installs them. The file lists
# hold every other file.

icon_files() {
    local cmake sizes id size
    cmake=$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt
    sizes=$(sed -n 's/^set(QUINNET_ICON_SIZES \([0-9 ]*\))$/\1/p' "$cmake")
    id=$(sed -n 's/^set(QUINNET_APP_ID "\([a-z0-9.]*\)")$/\1/p' "$cmake")
    if [ -z "$sizes" ] || [ -z "$id" ]; then
        echo "icon_files: CMakeLists.txt sets no QUINNET_ICON_SIZES or QUINNET_APP_ID" >&2
        return 1
    fi
    for size in $sizes; do
        echo "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
}
