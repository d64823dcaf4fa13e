// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The search for each digit count, as the window runs it: every line through a sink.
#include "emirp_search.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_FindEmirps(benchmark::State& state)
{
    const auto digits = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::string> lines;
        emirp::VectorSink sink(lines);
        emirp::FindEmirps(digits, sink);
        benchmark::DoNotOptimize(lines.data());
    }
}

BENCHMARK(BM_FindEmirps)
    ->DenseRange(emirp::kMinDigits, emirp::kMaxDigits)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
