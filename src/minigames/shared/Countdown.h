// The countdown of a mini-game and its timer display: the object "TimerIcon" with its filled
// image "TimerIcon/Bar" and its label "TimerIcon/Text", found by name at the first frame (each
// may be missing).
//
// One rule for the three games:
// - The time left loses the frame's scaled time while the countdown runs and is above 0, so a
//   pause by time scale stops it too.
// - A held countdown stands still whatever the time scale and never runs out: a game holds it
//   once it is decided, so nothing the pupil does afterwards (a hint that costs seconds, a slow
//   end panel) can turn the finished game into a lost one.
// - Time is up when the time left has reached 0 and the timer icon is there: a countdown the
//   pupil cannot see ends nothing.
// - The bar fills with the share of the time left; the label shows whole seconds, halves to even,
//   and never "-0".
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"

namespace minigames {

class Countdown {
public:
    // Finds "TimerIcon", "TimerIcon/Bar" and "TimerIcon/Text"; a missing one stays empty.
    static void FindTimer(engine::Handle<engine::GameObject>& icon, engine::Handle<engine::Image>& bar,
                          engine::Handle<engine::Text>& text);
    // Whole seconds, halves to even: 2.5 reads "2", 3.5 reads "4", -0.4 reads "0".
    static std::string SecondsText(float timeLeft);
    // The bar's fill is `timeLeft` / `total` (0 for no total), the label the seconds.
    static void Show(engine::Image* bar, engine::Text* text, float timeLeft, float total);
    // The time-up moment: the timer icon plays its default animation.
    static void PlayTimeUp(engine::GameObject* icon);

    // Holds the countdown for the rest of the game; Release gives it back for a new game.
    void Hold() { _held = true; }
    void Release() { _held = false; }

    // One frame: `timeLeft` loses `frameTime` while `running`, not held and above 0.
    void RunDown(float& timeLeft, bool running, float frameTime) const;
    // Whether time is up: not held, a timer icon set, and `timeLeft` at or below 0.
    bool TimeIsUp(float timeLeft, const engine::GameObject* icon) const;

private:
    bool _held = false;
};

}  // namespace minigames
