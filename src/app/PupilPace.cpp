#include "app/PupilPace.h"

#include "engine/core/Format.h"

namespace ceria::app {

std::optional<PupilPace::Kind> PupilPace::KindNamed(std::string_view name) {
    if (name == "perfect") return Kind::Perfect;
    if (name == "pupil") return Kind::Pupil;
    if (name == "slow") return Kind::Slow;
    return std::nullopt;
}

bool PupilPace::DecidesRight() {
    return IsPerfect() || _random.Range(0, 100) < HabitsOf().rightPerHundred;
}

int PupilPace::PickWrong(int count) { return count > 0 ? _random.Range(0, count) : 0; }

std::string PupilPace::Think() {
    if (IsPerfect()) return {};
    return engine::Format("wait {0}\n", _random.Range(HabitsOf().leastThought, HabitsOf().mostThought));
}

}  // namespace ceria::app
