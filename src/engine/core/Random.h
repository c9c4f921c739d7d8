// The shared uniform random source. Counter-based (SplitMix64): draw k is a pure function of the
// seed and k, so every bounded draw costs exactly one output and Skip(n) jumps ahead in O(1).
// That lets a fast algorithm stay draw-for-draw identical to a straightforward one: it may skip
// draws whose results it does not need. Seeded from the system unless --seed or a test sets it.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed) {
        _seed = seed;
        _counter = 0;
    }
    uint64_t SeedValue() const { return _seed; }

    // Number of draws consumed since seeding.
    uint64_t Position() const { return _counter; }
    void Skip(uint64_t draws) { _counter += draws; }
    void SetPosition(uint64_t position) { _counter = position; }

    uint64_t NextU64() { return Output(_seed, _counter++); }

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    // One output per call, also for an empty range, so draw counts never depend on values.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
        uint64_t r = NextU64();
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return static_cast<int32_t>(minInclusive + static_cast<int64_t>(MulHigh(r, span)));
    }

    // Uniform in [minInclusive, maxInclusive] for floats.
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }

    // Uniform in [0, 1) with 24 bits of precision.
    float Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

    // The draw at a given position without consuming it.
    uint64_t Peek(uint64_t position) const { return Output(_seed, position); }

    static uint64_t Output(uint64_t seed, uint64_t index) {
        uint64_t z = seed + (index + 1) * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // High 64 bits of a 64 × 64 product, written without __int128 so 32-bit targets agree.
    static uint64_t MulHigh(uint64_t a, uint64_t b) {
        uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
        uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
        uint64_t lolo = aLo * bLo;
        uint64_t hilo = aHi * bLo;
        uint64_t lohi = aLo * bHi;
        uint64_t hihi = aHi * bHi;
        uint64_t cross = (lolo >> 32) + (hilo & 0xFFFFFFFFu) + lohi;
        return hihi + (hilo >> 32) + (cross >> 32);
    }

    // The shared source of the current engine (EngineState.h): each engine gets its own, seeded
    // from the system clock and device at first use.
    static Random& Shared();
    static void SeedShared(uint64_t seed) { Shared().Seed(seed); }

private:
    uint64_t _seed = 0;
    uint64_t _counter = 0;
};

}  // namespace engine
