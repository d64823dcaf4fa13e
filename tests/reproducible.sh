#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Builds the Debian package twice with reprotest, from a clean clone of this checkout's last
# commit, the second build varied: another folder, time, time zone, umask, home, path,
# environment and number of cores. The .debs must be the same, byte for byte. Left as they
# are: the file order (disorderfs needs FUSE), the user (a second account), the host and
# domain names (a namespace of their own) and the kernel and locales, which a root without
# those facilities cannot vary.
# reprotest runs as a stage (scripts/guard.sh): a signal ends it, then the run.
# usage: reproducible.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/guard.sh
source "$top/scripts/guard.sh"
new_work_folder "${TMPDIR:-/tmp}/quinnet5-reproducible.XXXXXX"

git clone --quiet --no-local "$top" "$work/quinnet5"
cd "$work/quinnet5"
run_stage reprotest --vary=-fileordering,-user_group,-domain_host,-kernel,-locales \
    --build-command='DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Pnocheck' \
    . '../*.deb' -- null
