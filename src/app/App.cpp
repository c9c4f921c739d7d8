#include "app/App.h"

#include <cstdio>

#include "app/AppScenes.h"
#include "engine/AppFiles.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace ceria::app {

namespace {

constexpr int DEFAULT_HEADLESS_FRAMES = 240;  // start-up, logo and the first scene change

void PrepareEngine(engine::Engine& engine) {
    engine.SetScreenSize({1080, 1920});
    engine.Scenes().SetBuildList(BuildList());
    engine.Scenes().LoadSceneNow("Start");
}

int RunHeadless(const AppOptions& options) {
    engine::Engine engine;
    PrepareEngine(engine);
    engine::HeadlessBackend backend(engine);
    int frames = options.frames >= 0 ? options.frames : DEFAULT_HEADLESS_FRAMES;
    int ran = backend.Run(frames);
    backend.Quit();
    engine::Settings::Save();
    const engine::Scene* active = engine.Scenes().GetActiveScene();
    std::fprintf(stderr, "Headless run ended after %d frames in scene '%s'.\n", ran,
                 active ? active->Name().c_str() : "");
    return 0;
}

}  // namespace

int RunApp(const AppOptions& options) {
    if (!options.dataDir.empty()) engine::AppFiles::SetPersistentDataPath(options.dataDir);
    if (options.seed) engine::Random::SeedShared(*options.seed);
    engine::Settings::Open();
    if (!options.headless) {
        engine::Log::Warning("No windowed backend in this build: running headless");
    }
    return RunHeadless(options);
}

}  // namespace ceria::app
