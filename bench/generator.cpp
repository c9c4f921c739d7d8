// Levels per second of the math-cross generator for each difficulty row, the shipped generator
// and the plain reference in one run, on the same seeds. Besides the mean that the library
// reports, each run times every level on its own and reports the median and the 99th percentile
// in microseconds; the reference runs also report how many times slower their median is than
// the shipped one's (when the shipped run came first).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/DifficultRows.h"
// The reference lives with the tests and is built into no library; its one source file is
// compiled into this benchmark.
#include "mathcross/generator/ReferenceLevelsGenerator.cpp"

namespace {

using morvik::mathcross::DifficultRows;
using morvik::mathcross::LevelModel;

std::array<double, DifficultRows.size()> shippedMedians{};

template <typename Generator>
void Levels(benchmark::State& state) {
    const auto& row = DifficultRows[state.range(0)];
    std::vector<double> micros;
    uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random random(seed++);
        const auto start = std::chrono::steady_clock::now();
        LevelModel level = Generator(random).Generate(row);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(level.GridIndexes.data());
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    state.SetLabel(morvik::mathcross::ToString(row.Difficult));
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    if constexpr (std::is_same_v<Generator, morvik::mathcross::LevelsGenerator>) {
        shippedMedians[state.range(0)] = median;
    } else if (shippedMedians[state.range(0)] > 0) {
        state.counters["x_shipped"] = median / shippedMedians[state.range(0)];
    }
}

BENCHMARK(Levels<morvik::mathcross::LevelsGenerator>)
    ->Name("Shipped")
    ->DenseRange(0, DifficultRows.size() - 1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
BENCHMARK(Levels<morvik::mathcross::reference::ReferenceLevelsGenerator>)
    ->Name("Reference")
    ->DenseRange(0, DifficultRows.size() - 1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
