// The app's entry points: options from the command line, and the runs they select. A headless
// run steps fixed 1/60 s frames and ends the way the app quitting does (the quit notice is raised,
// so what the services save on quit is saved).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
};

// Runs the app and returns the process exit status.
int RunApp(const AppOptions& options);

}  // namespace ceria::app
