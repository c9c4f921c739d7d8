// The score a mini-game shows counts up to the score earned: each frame the shown value moves
// toward the earned one by clamp(10 × frame time, 0, 1) of the gap, and the label shows it rounded
// up to a whole number, so a pupil sees the points arrive rather than jump. The shown value never
// passes the earned one and never moves down.
#pragma once

#include "engine/ui/Ui.h"

namespace minigames {

// One frame of the count-up; true when `shown` moved.
bool CountUp(float& shown, float earned, float frameTime);
// The label reads `shown` rounded up to a whole number (nothing happens without a label).
void ShowScore(engine::Text* label, float shown);

}  // namespace minigames
