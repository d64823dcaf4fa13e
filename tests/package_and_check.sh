#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Builds the package with the README's command and checks it (check_deb.sh --run).
# usage: package_and_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
BUILD_DIR=$build "$here/../scripts/package.sh" >/dev/null
"$here/check_deb.sh" "$build"/package/quinnet5_*.deb --run
