#!/usr/bin/env bash
# Builds everything, the tests and benchmarks included, and runs every test.
# BUILD_DIR picks the build folder; CMAKE_ARGS adds configure options.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

need test
# Tests on, whatever the folder was configured for before: the test command never builds
# or runs fewer tests than there are.
# Split into words at spaces, never expanded as file names.
read -r -a cmake_args <<<"${CMAKE_ARGS:-}"
cmake -S . -B "$build" -DBUILD_TESTING=ON -DQUINNET_DEVELOPER_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "${cmake_args[@]}"
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error
