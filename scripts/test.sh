#!/usr/bin/env bash
# Builds everything, the tests and benchmarks included, and runs every test.
# BUILD_DIR picks the build folder; CMAKE_ARGS adds configure options.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need test
# Tests on, whatever the folder was configured for before: the test command never builds
# or runs fewer tests than there are.
# shellcheck disable=SC2086
cmake -S . -B "$build" -DBUILD_TESTING=ON -DQUINNET_WERROR=ON ${CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
