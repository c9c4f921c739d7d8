// How a demo pupil plays. The perfect pace knows every answer and taps as quickly as the demo's
// screens allow. The pupil pace is a child who knows the topic: each decision (an answer, a swap,
// a pair) is right four times in five, and every tap comes after two to three seconds of
// thought. The slow pace is a child still learning it: right three times in four, about three
// seconds a tap. The pupil's choices come from the pace's own random source, seeded from the run's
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
    enum class Kind { Perfect, Pupil, Slow };

    PupilPace() = default;
    PupilPace(Kind kind, uint64_t seed) : _kind(kind), _random(seed ^ CHOICE_SALT) {}

    // "perfect", "pupil" or "slow"; none for any other name.
    static std::optional<Kind> KindNamed(std::string_view name);

    Kind GetKind() const { return _kind; }
    bool IsPerfect() const { return _kind == Kind::Perfect; }

    // Whether the next decision is the right one: always at the perfect pace.
    bool DecidesRight();
    // One of `count` wrong choices, uniformly (0 when there is none).
    int PickWrong(int count);
    // The script line to run before a tap: empty at the perfect pace, a wait of two to three
    // seconds at the pupil's, of 2.6 to 3.4 seconds at the slow pupil's.
    std::string Think();

private:
    // Keeps the pupil's draws apart from the shared source seeded with the same number.
    static constexpr uint64_t CHOICE_SALT = 0x70757069ull;
    struct Habits {
        int rightPerHundred;
        float leastThought;
        float mostThought;
    };
    static constexpr Habits PUPIL{80, 2.0f, 3.0f};
    static constexpr Habits SLOW{75, 2.6f, 3.4f};
    const Habits& HabitsOf() const { return _kind == Kind::Slow ? SLOW : PUPIL; }

    Kind _kind = Kind::Perfect;
    engine::Random _random;
};

}  // namespace ceria::app
