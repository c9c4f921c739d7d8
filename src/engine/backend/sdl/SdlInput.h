// SDL events into the engine's input queue. The mouse is pointer -1 (its moves count whether
// or not the left button is held, so hovering enters and leaves elements); each finger on a
// touch screen gets the smallest pointer id (0, 1, ...) not held by another finger, for as long
// as it touches (SDL's finger ids are 64-bit and arbitrary). Positions become screen pixels with
// the origin at the bottom left. Mouse events that SDL makes up from touches are dropped, so a
// finger is never also a mouse. Keys map to the engine's key codes; the Android back key is
// Escape, the back key. Losing the window's focus cancels every pressed pointer, so no drag is
// left hanging.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine::sdl {

class SdlInput {
public:
    // The window's size in window coordinates (mouse events) and the drawable's in pixels.
    void SetGeometry(Vec2 windowSize, Vec2 pixelSize);
    // Queues what the event means for the engine; true when it was an input event.
    bool Translate(const SDL_Event& event);
    // The key code of an SDL key; KeyCode::None for keys the game does not use.
    static KeyCode MapKey(SDL_Keycode key);

private:
    struct Finger {
        SDL_FingerID id;
        int pointer;
        Vec2 at;
    };

    Vec2 FromWindow(int x, int y) const;
    Vec2 FromNormalised(float x, float y) const;
    Finger* FingerFor(SDL_FingerID id, bool assign);
    void CancelAll();

    Vec2 _windowSize{1, 1};
    Vec2 _pixelSize{1, 1};
    bool _mouseDown = false;
    Vec2 _mouseAt;
    std::vector<Finger> _fingers;
};

}  // namespace engine::sdl
