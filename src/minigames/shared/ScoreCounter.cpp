#include "minigames/shared/ScoreCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"

namespace minigames {

namespace {
constexpr float COUNT_UP_RATE = 10;
}

bool CountUp(float& shown, float earned, float frameTime) {
    if (shown >= earned) return false;
    shown += (earned - shown) * std::clamp(COUNT_UP_RATE * frameTime, 0.0f, 1.0f);
    return true;
}

void ShowScore(engine::Text* label, float shown) {
    if (label) label->text = engine::ToText(std::ceil(shown));
}

}  // namespace minigames
