#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Builds the libFuzzer harness for the number routines (clang, ASan, UBSan) and runs it.
# usage: scripts/fuzz.sh [SECONDS]      (default 60; new inputs go to a scratch folder)
set -euo pipefail
seconds=${1:-60}
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

# The search alone: no toolkit.
install_clang
[ -n "${BUILD_DIR:-}" ] || build=$top/build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUINNET_WINDOW=OFF -DQUINNET_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
build_targets number_routines_fuzzer

new_work_folder "${TMPDIR:-/tmp}/quinnet5-fuzz.XXXXXX"
run_stage "$build/fuzz/number_routines_fuzzer" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/" "$work" fuzz/corpus
