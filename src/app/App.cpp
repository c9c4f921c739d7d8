#include "app/App.h"

#include <cstdio>
#include <filesystem>

#include "app/AppScenes.h"
#include "engine/AppFiles.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScriptDriver.h"
#include "engine/UrlOpener.h"
#include "engine/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"
#ifdef CERIA_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace ceria::app {

namespace {

constexpr int DEFAULT_HEADLESS_FRAMES = 240;  // start-up, logo and the first scene change
constexpr const char* DEFAULT_DEMO_FOLDER = "ceria-demo";

void PrepareEngine(engine::Engine& engine) {
    engine.SetScreenSize({1080, 1920});
    engine.Scenes().SetBuildList(BuildList());
    engine.Scenes().LoadSceneNow("Start");
}

// Ends a headless run the way the app quitting does, so what is saved on quit is saved.
int EndHeadless(engine::Engine& engine, engine::HeadlessBackend& backend, int status) {
    backend.Quit();
    engine::Settings::Save();
    const engine::Scene* active = engine.Scenes().GetActiveScene();
    std::fprintf(stderr, "Headless run ended after %llu frames in scene '%s'.\n",
                 static_cast<unsigned long long>(engine::Time::FrameCount()),
                 active ? active->Name().c_str() : "");
    return status;
}

#ifdef CERIA_HAS_SDL
int RunScript(const AppOptions& options) {
    engine::sdl::Start({.video = true, .audio = false, .headless = true});
    engine::Engine engine;
    PrepareEngine(engine);
    engine::HeadlessBackend backend(engine);
    engine::sdl::OffscreenRenderer shooter;
    engine::ScriptDriver driver(engine);
    driver.SetScreenshotFolder(options.screenshotDir.empty() ? "." : options.screenshotDir);
    driver.SetScreenshotWriter([&](const std::string& path) { return shooter.SavePng(engine, path); });
    int status = driver.RunFile(options.script);
    return EndHeadless(engine, backend, status);
}

// The demo: start-up and the first scene change, with a screenshot of each screen it passes.
int RunDemo(const AppOptions& options) {
    engine::sdl::Start({.video = true, .audio = false, .headless = true});
    std::string folder = options.screenshotDir.empty() ? DEFAULT_DEMO_FOLDER : options.screenshotDir;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    engine::Engine engine;
    PrepareEngine(engine);
    engine::HeadlessBackend backend(engine);
    engine::sdl::OffscreenRenderer shooter;
    backend.Run(30);
    shooter.SavePng(engine, folder + "/01-logo.png");
    backend.Run(options.frames >= 0 ? options.frames : DEFAULT_HEADLESS_FRAMES);
    shooter.SavePng(engine, folder + "/02-lobby.png");
    std::printf("Demo screenshots are in %s\n",
                std::filesystem::absolute(folder, ignored).string().c_str());
    return EndHeadless(engine, backend, 0);
}

int RunWindow() {
    if (!engine::sdl::Start({.video = true, .audio = true, .headless = false})) return 1;
    // Only a pupil in front of a window may have the browser opened; headless runs record it.
    engine::UrlOpener::UseSystemOpener();
    engine::Engine engine;
    PrepareEngine(engine);
    int status = engine::sdl::RunWindowed(engine);
    engine::Settings::Save();
    return status;
}
#endif

int RunHeadless(const AppOptions& options) {
    engine::Engine engine;
    PrepareEngine(engine);
    engine::HeadlessBackend backend(engine);
    backend.Run(options.frames >= 0 ? options.frames : DEFAULT_HEADLESS_FRAMES);
    return EndHeadless(engine, backend, 0);
}

}  // namespace

int RunApp(const AppOptions& options) {
    if (!options.dataDir.empty()) engine::AppFiles::SetPersistentDataPath(options.dataDir);
    if (options.seed) engine::Random::SeedShared(*options.seed);
    engine::Settings::Open();
#ifdef CERIA_HAS_SDL
    if (!options.script.empty()) return RunScript(options);
    if (options.demo) return RunDemo(options);
    if (!options.headless) return RunWindow();
#else
    if (!options.headless || !options.script.empty() || options.demo) {
        engine::Log::Error("This build has no SDL backend: only plain headless runs");
        return 1;
    }
#endif
    return RunHeadless(options);
}

}  // namespace ceria::app
