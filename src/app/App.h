// The app's entry points: options from the command line, and the runs they select. A headless
// run steps fixed 1/60 s frames and ends the way the app quitting does (the quit notice is raised,
// so what the services save on quit is saved).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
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
};

// Runs the app and returns the process exit status.
int RunApp(const AppOptions& options);

// What every run does with its new engine before the first frame: seeds the engine's shared
// random source when a seed is given, opens its settings store in the app data folder, and
// loads the start scene of the app's build list on a portrait screen. `firstScene`, when not
// empty, replaces the lobby as soon as start-up has loaded it.
void StartEngine(engine::Engine& engine, std::optional<uint64_t> seed, const std::string& firstScene = {});

}  // namespace ceria::app
