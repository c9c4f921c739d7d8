// The cost of the project's own number texts: the values a game prints and reads (tap points,
// scores, waits: few digits) and the worst kind (random bit patterns: 17 digits, any exponent),
// beside the standard library's float to_chars/from_chars where it has them.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"

namespace {

const std::vector<float>& GameFloats() {
    static const std::vector<float> values = {270.5f, 0.1f, 1400.0f, 3.25f, 96.0f, 0.35f, 12.75f, 2.5f};
    return values;
}

const std::vector<double>& RandomDoubles() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(7);
        std::vector<double> out;
        while (out.size() < 256) {
            const uint64_t bits = random();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value)) out.push_back(value);
        }
        return out;
    }();
    return values;
}

template <typename Values>
std::vector<std::string> Texts(const Values& values) {
    std::vector<std::string> texts;
    for (auto value : values) texts.push_back(engine::NumberText(value));
    return texts;
}

template <typename Values>
void Write(benchmark::State& state, const Values& values) {
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::NumberText(values[i++ % values.size()]));
}

template <typename F>
void Read(benchmark::State& state, const std::vector<std::string>& texts) {
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseNumber<F>(texts[i++ % texts.size()]));
}

void WriteGameFloat(benchmark::State& state) { Write(state, GameFloats()); }
void WriteRandomDouble(benchmark::State& state) { Write(state, RandomDoubles()); }
void ReadGameFloat(benchmark::State& state) { Read<float>(state, Texts(GameFloats())); }
void ReadRandomDouble(benchmark::State& state) { Read<double>(state, Texts(RandomDoubles())); }
BENCHMARK(WriteGameFloat);
BENCHMARK(WriteRandomDouble);
BENCHMARK(ReadGameFloat);
BENCHMARK(ReadRandomDouble);

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
template <typename Values>
void LibraryWrite(benchmark::State& state, const Values& values) {
    size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i++ % values.size()]);
        benchmark::DoNotOptimize(std::string(buffer, result.ptr));
    }
}

template <typename F>
void LibraryRead(benchmark::State& state, const std::vector<std::string>& texts) {
    size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ % texts.size()];
        F value{};
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        benchmark::DoNotOptimize(value);
    }
}

void LibraryWriteGameFloat(benchmark::State& state) { LibraryWrite(state, GameFloats()); }
void LibraryWriteRandomDouble(benchmark::State& state) { LibraryWrite(state, RandomDoubles()); }
void LibraryReadGameFloat(benchmark::State& state) { LibraryRead<float>(state, Texts(GameFloats())); }
void LibraryReadRandomDouble(benchmark::State& state) {
    LibraryRead<double>(state, Texts(RandomDoubles()));
}
BENCHMARK(LibraryWriteGameFloat);
BENCHMARK(LibraryWriteRandomDouble);
BENCHMARK(LibraryReadGameFloat);
BENCHMARK(LibraryReadRandomDouble);
#endif

}  // namespace
