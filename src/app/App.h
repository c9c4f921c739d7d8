// The app's entry points: options from the command line, and the runs they select. A headless
// run steps fixed 1/60 s frames and ends the way the app quitting does (the quit notice is raised,
// so what the services save on quit is saved).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/MiniGames.h"
#include "app/PupilPace.h"

namespace engine {
class Engine;
class HeadlessBackend;
}

namespace ceria::app {

struct AppOptions {
    bool headless = false;
    bool demo = false;
    int frames = -1;  // headless: how many frames; -1 picks the default for the mode
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string script;
    std::string screenshotDir;
    // Opened after start-up instead of the lobby; empty: the lobby.
    std::string scene;
    // With `demo`: the scene whose pupil plays; empty: the math-cross demo.
    std::string demoScene;
    // "SCENE=ADDRESS" pairs: a quiz level's question list for this run (URL or file path).
    std::vector<std::string> questions;
    // With `demo`: how the pupil plays.
    PupilPace::Kind pace = PupilPace::Kind::Perfect;
    // Play every lobby level and check the scores reach the thresholds of the levels they open.
    bool checkThresholds = false;
    int jobs = 0;  // games played side by side by the check; 0: one per core
    // Play the learning path from the lobby, level after level.
    bool demoPath = false;
};

// The exit status of a run asked for wrongly: a bad option, or a window without a display.
inline constexpr int USAGE_ERROR = 2;

// One headless game of a mini-game level: start-up opens the scene, its pupil plays it to the
// end at `pace`, and the run ends as the app quitting does. The pupil's choices are seeded with
// `seed` (none: the shared source's seed from the system). Screenshots go to `screenshotFolder`,
// or nowhere when it is empty. Needs the SDL backend.
struct LevelPlay {
    PupilOutcome outcome;
    float highScore = 0;  // the level's stored high score after the game
    int status = 1;       // the process status of such a run: 0 when the game reached its end
};
LevelPlay PlayLevelHeadless(const std::string& sceneName, std::optional<uint64_t> seed, PupilPace::Kind pace,
                            const std::string& screenshotFolder);

// A demo's screenshots are a by-product of its play: one that cannot be written (a full disk, a
// folder taken away) is logged, and the demo plays on. Returns true, the driver's "go on".
bool NoteDemoScreenshot(bool written, const std::string& path);

// Ends a headless run the way the app quitting does, so what is saved on quit is saved; returns
// `status`.
int EndHeadless(engine::Engine& engine, engine::HeadlessBackend& backend, int status);

// Runs the app and returns the process exit status.
int RunApp(const AppOptions& options);

// What every run does with its new engine before the first frame: seeds the engine's shared
// random source when a seed is given, opens its settings store in the app data folder, and
// loads the start scene of the app's build list on a portrait screen. `firstScene`, when not
// empty, replaces the lobby as soon as start-up has loaded it.
void StartEngine(engine::Engine& engine, std::optional<uint64_t> seed, const std::string& firstScene = {});

}  // namespace ceria::app
