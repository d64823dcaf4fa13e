#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Builds the program and opens its window.
# usage: scripts/run.sh      (BUILD_DIR picks the build folder, default build)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need build
build_program
exec "$build/window/quinnet5"
