#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>

#include "engine/ads/AdsReachability.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/web/WebStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/PlatformFolders.h"
#include "engine/io/UrlOpener.h"

namespace engine::web {

namespace {

class WebFolders final : public PlatformFolders {
public:
    std::string DataFolder() override { return DATA_FOLDER; }
    std::string AssetsFolder() override { return ASSETS_FOLDER; }
};

EM_JS(int, ceria_is_online, (), { return navigator.onLine ? 1 : 0; });

// The address passed UrlOpener's checks (http or https, no blanks or control characters);
// "noopener" keeps the new tab from reaching back into the game's page.
EM_JS(int, ceria_open_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});

// Tells the page that the game's first picture is up (it hides its loading bar then).
EM_JS(void, ceria_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

NetworkReachability BrowserReachability() {
    return ceria_is_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                             : NetworkReachability::NotReachable;
}

struct BrowserRun {
    Engine& engine;
    std::unique_ptr<sdl::WindowFrames> frames;
    bool shown = false;
};

void StepFrame(void* opaque) {
    auto* run = static_cast<BrowserRun*>(opaque);
    // Quitting is refused in the browser, so the outcome's quit only follows the page's unload.
    const sdl::WindowFrames::Outcome outcome = run->frames->Frame();
    if (outcome.drawn && !run->shown) {
        run->shown = true;
        ceria_first_frame();
    }
}

// A hidden page may be closed without another word: the app pauses, which saves the game, and
// the saved files go to IndexedDB at once.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* run) {
    Engine& engine = static_cast<BrowserRun*>(run)->engine;
    engine.RaisePause(event->hidden != 0);
    if (event->hidden) SyncStorage();
    return EM_FALSE;
}

}  // namespace

void Fill(PlatformServices& platform) {
    // The page is the display: without a named video driver the SDL backend would take the
    // browser for a machine without one and draw nowhere.
    setenv("SDL_VIDEODRIVER", "emscripten", 0);
    static WebFileSystem fileSystem;
    static WebFolders folders;
    platform.fileSystem = &fileSystem;
    platform.folders = &folders;
    platform.reachability = &BrowserReachability;
}

void RunInBrowser(Engine& engine, const sdl::WindowOptions& options) {
    UrlOpener::SetLauncher([](const std::string& url) { return ceria_open_tab(url.c_str()) != 0; });
    engine.SetQuitRefused(true);
    // The page sizes the canvas to the window; the window's own size is only the first guess.
    std::unique_ptr<sdl::WindowFrames> frames = sdl::WindowFrames::Open(engine, options);
    if (!frames) {
        Log::Error("The game cannot open its picture in this page");
        return;
    }
    static BrowserRun run{engine, std::move(frames)};
    emscripten_set_visibilitychange_callback(&run, EM_FALSE, &VisibilityChanged);
    // 0: one frame per animation frame; the last argument unwinds main, so the loop outlives it.
    emscripten_set_main_loop_arg(&StepFrame, &run, 0, EM_TRUE);
}

}  // namespace engine::web
