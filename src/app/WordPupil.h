// The word game's pupil, for the demo and the end-to-end tests: it reads the number on show and
// knows its words, looks at the tiles where they lie on the screen, and answers with the two taps
// that bring one tile to where it belongs (the first tile out of place and the tile it should
// be), so every move goes through the real pointer input.
#pragma once

#include <optional>
#include <string>

#include "app/MiniGames.h"
#include "engine/core/Math.h"

namespace engine {
class ScriptDriver;
}

namespace Ruvenka {
class RVKGameController;
}

namespace ceria::app {

// The word controller of the loaded scenes, or nullptr.
Ruvenka::RVKGameController* FindWordController();

struct PlannedSwap {
    engine::Vec2 first;   // screen pixels
    engine::Vec2 second;
};
// The next swap towards the answer; none while the tiles cannot be tapped (appearing, swapping,
// solved, paused, after the end). With `pace`, the swap it decides on: a wrong one (the first
// tile out of place with a tile that does not belong there) when the pace decides so.
std::optional<PlannedSwap> PlanNextWordSwap();
std::optional<PlannedSwap> PlanNextWordSwap(PupilPace& pace);

// Script lines that tap both tiles of the swap and wait for it to end.
std::string SwapCommands(const engine::ScriptDriver& driver, const PlannedSwap& swap);

// Plays the word scene on show to its end through taps at `pace`; the number of swaps made.
int PlayWordGame(engine::ScriptDriver& driver, PupilPace& pace);

// The demo of a word scene: past the start panel, the whole game, the end panel, with a
// screenshot of each; the score line of the end panel.
PupilOutcome PlayWordScene(engine::ScriptDriver& driver, PupilPace& pace);

}  // namespace ceria::app
