// How a demo pupil plays. The perfect pace knows every answer and taps as quickly as the demo's
// screens allow. The pupil pace is a child who knows the topic: each decision (an answer, a swap,
// a pair) is right four times in five, and every tap comes after at least two seconds of
// thought. The pupil's choices come from the pace's own random source, seeded from the run's
// seed, so the same seed gives the same game; the games' own randomness stays on the shared one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace ceria::app {

class PupilPace {
public:
    enum class Kind { Perfect, Pupil };

    PupilPace() = default;
    PupilPace(Kind kind, uint64_t seed) : _kind(kind), _random(seed ^ CHOICE_SALT) {}

    // "perfect" or "pupil"; none for any other name.
    static std::optional<Kind> KindNamed(std::string_view name);

    Kind GetKind() const { return _kind; }
    bool IsPerfect() const { return _kind == Kind::Perfect; }

    // Whether the next decision is the right one: always at the perfect pace.
    bool DecidesRight();
    // One of `count` wrong choices, uniformly (0 when there is none).
    int PickWrong(int count);
    // The script line to run before a tap: empty at the perfect pace, a wait of two to three
    // seconds at the pupil's.
    std::string Think();

private:
    // Keeps the pupil's draws apart from the shared source seeded with the same number.
    static constexpr uint64_t CHOICE_SALT = 0x70757069ull;
    static constexpr int RIGHT_PER_HUNDRED = 80;
    static constexpr float LEAST_THOUGHT = 2.0f;
    static constexpr float MOST_THOUGHT = 3.0f;

    Kind _kind = Kind::Perfect;
    engine::Random _random;
};

}  // namespace ceria::app
