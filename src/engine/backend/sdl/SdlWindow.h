// The windowed run: a portrait window (540 × 960 by default, resizable) in which the engine runs
// until the app quits. Each frame pumps SDL's events into the engine's input queue and app
// notices (quit, focus, pause when minimised or sent to the background), steps the engine with
// the real frame time (at most 0.1 s, so a stall does not leap the game ahead), pumps the audio
// device and draws. A frame that would show the picture already on screen is not drawn; while
// the screen stays still and no sound plays, the loop sleeps until an event comes, stepping a few
// times a second, so a still screen costs next to nothing. The screen size follows the window's
// drawable size; a simulated notch keeps the top of the window out of the safe area and is drawn as
// a dark band, so the safe-area fitting can be seen on a desktop.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Ceria";
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Pixels at the top of the window that a phone's notch would cover; 0 for none.
    int notchPixels = 0;
    bool audio = true;
    Color background = Color::Black();
};

// The window with its renderer, input and audio device, stepped one frame at a time by whoever
// owns the loop: RunWindowed below on a desktop, the browser's animation frames in the web
// backend.
class WindowFrames {
public:
    // Opens the window; nullptr (error line) when no window or renderer could be had.
    static std::unique_ptr<WindowFrames> Open(Engine& engine, const WindowOptions& options);
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    struct Outcome {
        bool quit = false;   // the app asked to quit (the frame was not stepped)
        bool drawn = false;  // a new picture went to the screen
    };
    // One frame: SDL's events into the engine, a step with the real time since the last frame
    // (at most 0.1 s), the audio device pumped, and a draw unless the picture is the one shown.
    Outcome Frame();

private:
    struct State;
    explicit WindowFrames(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

// Runs `engine` (with its scenes already loaded) in a window; returns the process exit status:
// 0 after the app quit, 1 (error line) when no window could be opened.
int RunWindowed(Engine& engine, const WindowOptions& options = {});

// The safe area of a screen of `screen` pixels whose top `notchPixels` are covered.
RectF SafeAreaWithNotch(Vec2 screen, float notchPixels);

}  // namespace engine::sdl
