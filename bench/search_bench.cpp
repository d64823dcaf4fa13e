// FindEmirps through its sink against the same loop writing straight into a vector.
#include "emirp_search.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BareLoop(std::int32_t digits, std::vector<std::string>& lines)
{
    const std::int32_t lower = emirp::IntegerPower(10, digits - 1);
    const std::int32_t upper = lower * 10 - 1;
    std::int32_t found = 0;
    for (std::int32_t n = lower; n <= upper && found < emirp::kMaxLines; ++n) {
        const std::int32_t r = emirp::ReverseDigits(n);
        if (emirp::IsPrime(n) && emirp::IsPrime(r) && r != n) {
            ++found;
            lines.push_back(std::to_string(n) + " is an emirp");
        }
    }
}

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

void BM_BareLoop(benchmark::State& state)
{
    const auto digits = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::string> lines;
        BareLoop(digits, lines);
        benchmark::DoNotOptimize(lines.data());
    }
}

BENCHMARK(BM_FindEmirps)->DenseRange(2, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoop)->DenseRange(2, 9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
