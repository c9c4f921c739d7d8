// The matching game in the app: the scene of a level description and the pupil that plays it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/MiniGames.h"
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
class ScriptDriver;
}  // namespace engine

namespace ceria::app {

// The scene of the level described at `descriptionPath`; a level that cannot be read gets a
// scene that says so in Malay and leads back to the lobby.
void BuildMatchingScene(engine::Scene& scene, const std::string& descriptionPath);

// The first open pair of the active matching scene that a pupil who knows the answers would
// tap: a first-column card and its partner; none when no pair is open.
std::optional<std::pair<engine::GameObject*, engine::GameObject*>> NextMatchingPair();
// The pair the pupil at `pace` taps next: the first open pair, or, when the pace decides on a
// wrong one, that first card with an open second-column card that is not its partner.
std::optional<std::pair<engine::GameObject*, engine::GameObject*>> NextMatchingPair(PupilPace& pace);

// Taps pairs of the active matching scene at `pace` until the game ends, with screenshots of the
// first level, a selected card, the first matched pair and the end panel; reports the end panel's score line.
PupilOutcome PlayMatchingScene(engine::ScriptDriver& driver, PupilPace& pace);

}  // namespace ceria::app
