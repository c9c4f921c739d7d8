/*
 * Gives each engine state its own generator, seeded from the random device mixed with the steady
 * clock.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

#include "engine/core/EngineState.h"

namespace engine {

namespace {

uint64_t SystemSeed() {
    std::random_device device;
    // Two device outputs fill the upper and lower 32 bits.
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return seed ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

struct SharedRandom {
    Random random{SystemSeed()};
};

}  // namespace

Random& Random::Shared() {
    return EngineState::Current().Get<SharedRandom>().random;
}

}  // namespace engine
