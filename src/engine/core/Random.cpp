#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace engine {

Random& Random::Shared() {
    static Random shared([] {
        std::random_device device;
        uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
        return seed ^ static_cast<uint64_t>(
                          std::chrono::steady_clock::now().time_since_epoch().count());
    }());
    return shared;
}

}  // namespace engine
