#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Builds everything, the tests and benchmarks included, and runs every test, as the CMake
# presets say (CMakePresets.json): QUINNET_PRESET picks dev (the default) or sanitize.
# BUILD_DIR picks another build folder than the preset's; CMAKE_ARGS adds configure options.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

preset=${QUINNET_PRESET:-dev}
case $preset in
    dev | sanitize) ;;
    *) echo "test.sh: QUINNET_PRESET is '$preset', not dev or sanitize" >&2; exit 2 ;;
esac
need test
# Split into words at spaces, never expanded as file names.
read -r -a cmake_args <<<"${CMAKE_ARGS:-}"
# The preset's settings, whatever the folder was configured for before: the test command
# never builds or runs fewer tests than there are.
# Each step a stage (scripts/guard.sh): a signal to this script ends it, and the run.
if [ -n "${BUILD_DIR:-}" ]; then
    run_stage cmake --preset "$preset" -B "$build" "${cmake_args[@]}"
    run_stage cmake --build "$build" --parallel "$(nproc)"
    # A test preset keeps to its own folder whatever --test-dir says: the test presets'
    # two settings, here.
    run_stage ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$(nproc)"
else
    run_stage cmake --preset "$preset" "${cmake_args[@]}"
    run_stage cmake --build --preset "$preset" --parallel "$(nproc)"
    run_stage ctest --preset "$preset" --parallel "$(nproc)"
fi
