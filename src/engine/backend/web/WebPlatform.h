// The browser's side of the engine's platform services. Fill() puts them into the platform record
// (core/PlatformServices.h) in place of the POSIX ones: the file system (POSIX calls over
// Emscripten's file system, with every replaced file written back to IndexedDB), the folders
// (data under /data, kept in IndexedDB; assets under /assets, preloaded by the page) and the
// online state (navigator.onLine); the SDL backend adds its codec and fonts as on a desktop.
// RunInBrowser sets the address opener (a new tab) for its engine. The web request
// (WebFetch.cpp) is the browser's fetch.
//
// RunInBrowser() hands the frame loop to the browser: one engine frame per animation frame, the
// page's visibility as the app's pause (which saves), and quitting refused, since a page has
// nothing to quit to (Escape in the lobby must not stop the loop and freeze the page). It does
// not return to its caller: the browser owns the loop from then on.
#pragma once

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/PlatformServices.h"

namespace engine {
class Engine;
}

namespace engine::web {

// The folder IndexedDB keeps: the app data folder's parent.
inline constexpr const char* DATA_FOLDER = "/data";
// Where the page's preloaded assets are.
inline constexpr const char* ASSETS_FOLDER = "/assets";

void Fill(PlatformServices& platform);

// Installs the browser's address opener into the current engine, opens the window on the page's
// canvas and runs the engine there for the life of the page.
void RunInBrowser(Engine& engine, const sdl::WindowOptions& options);

}  // namespace engine::web
