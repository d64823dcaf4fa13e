#!/usr/bin/env bash
# Builds everything and runs every test.
# BUILD_DIR picks the build folder; CMAKE_ARGS adds configure options.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
build=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build" -DQUINNET_WERROR=ON ${CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
