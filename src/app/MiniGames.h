// The mini-games of the app: each game is one line of the table in MiniGames.cpp, naming the
// folder of its level descriptions, the builder that makes a scene from a description and the
// pupil that plays such a scene for the demo. Every description file
// assets/levels/<folder>/<SceneName>.json becomes a scene of that name in the build list, after
// the framework's fixed indexes, so a new level is a new description and a new game is a new
// line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/PupilPace.h"
#include "engine/core/Scene.h"

namespace engine {
class ScriptDriver;
}

namespace ceria::app {

// What a pupil reports after playing a scene: whether the game reached its end, and the score
// line it saw there.
struct PupilOutcome {
    bool finished = false;
    std::string score;
};

// Builds a scene from the level description at `descriptionPath` (inside the assets folder).
using MiniGameBuilder = void (*)(engine::Scene& scene, const std::string& descriptionPath);
// Plays the active scene through the driver at `pace` (taps and waits, screenshots on the way).
using MiniGamePupil = PupilOutcome (*)(engine::ScriptDriver& driver, PupilPace& pace);

struct MiniGame {
    const char* folder;
    MiniGameBuilder build;
    MiniGamePupil play;
};

const std::vector<MiniGame>& MiniGames();

// One build entry per level description of every mini-game, sorted by scene name.
std::vector<engine::SceneBuildEntry> MiniGameSceneEntries();

// The description paths of one mini-game's levels (its folder under assets/levels/), sorted by
// scene name.
std::vector<std::string> LevelDescriptions(std::string_view folder);

// The pupil for the scene named `sceneName`; nullptr when no mini-game has such a level.
MiniGamePupil PupilForScene(std::string_view sceneName);

// The short name of the level `sceneName` by its topic ("Sifir 7", "Angka Roman hingga 50"), for
// its lobby button: its description's "label", else its "title"; empty when no mini-game has
// such a level or its description does not read.
std::string LevelTopicName(std::string_view sceneName);

}  // namespace ceria::app
