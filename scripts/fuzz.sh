#!/usr/bin/env bash
# Builds the libFuzzer harness for the number routines (clang, ASan, UBSan) and runs it.
# usage: scripts/fuzz.sh [SECONDS]      (default 60; new inputs go to a scratch folder)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

EXTRA_PACKAGES="clang libclang-rt-14-dev" scripts/deps.sh
build=${BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUINNET_WINDOW=OFF -DQUINNET_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target number_routines_fuzzer

found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
"$build/fuzz/number_routines_fuzzer" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/" "$found" fuzz/corpus
