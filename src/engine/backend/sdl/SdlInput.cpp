#include "engine/backend/sdl/SdlInput.h"

#include <algorithm>

namespace engine::sdl {

// Sizes are kept at 1 or more, so a window reported as 0 x 0 cannot make FromWindow divide by
// zero.
void SdlInput::SetGeometry(Vec2 windowSize, Vec2 pixelSize) {
    _windowSize = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
    _pixelSize = {std::max(pixelSize.x, 1.0f), std::max(pixelSize.y, 1.0f)};
}

// Scales window coordinates to pixels and turns y upwards. With an 800 x 600 window and a 1600 x
// 1200 drawable, (100, 50) becomes (200, 1100).
Vec2 SdlInput::FromWindow(int x, int y) const {
    const float sx = _pixelSize.x / _windowSize.x;
    const float sy = _pixelSize.y / _windowSize.y;
    return {static_cast<float>(x) * sx, _pixelSize.y - static_cast<float>(y) * sy};
}

// SDL gives touch positions as fractions of the window from its top left, so only the pixel size
// is needed: y = 0.25 on 1200 pixels becomes 900.
Vec2 SdlInput::FromNormalised(float x, float y) const {
    return {x * _pixelSize.x, _pixelSize.y - y * _pixelSize.y};
}

// Finds the entry of a touching finger, or adds one when assign is true. The result points into
// _fingers, so it is valid only until that vector next changes.
SdlInput::Finger* SdlInput::FingerFor(SDL_FingerID id, bool assign) {
    for (auto& finger : _fingers)
        if (finger.id == id) return &finger;
    if (!assign) return nullptr;
    int pointer = 0;
    // Takes the smallest free number: with 0 and 2 held, the new finger gets 1.
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [pointer](const Finger& f) { return f.pointer == pointer; }))
        ++pointer;
    _fingers.push_back({id, pointer, {}});
    return &_fingers.back();
}

// Cancels each held pointer at its last known position. Once the list is cleared, later motion or
// release events of those fingers find no entry and are ignored until they touch again.
void SdlInput::CancelAll() {
    if (_mouseDown) Input::QueuePointer({MOUSE_POINTER_ID, PointerPhase::Cancel, _mouseAt});
    _mouseDown = false;
    for (auto& finger : _fingers)
        Input::QueuePointer({finger.pointer, PointerPhase::Cancel, finger.at});
    _fingers.clear();
}

KeyCode SdlInput::MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        default:
            return KeyCode::None;
    }
}

bool SdlInput::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == _mouseDown) return false;  // a release without a press (focus came back)
            _mouseDown = down;
            _mouseAt = FromWindow(event.button.x, event.button.y);
            Input::QueuePointer(
                {MOUSE_POINTER_ID, down ? PointerPhase::Down : PointerPhase::Up, _mouseAt});
            return true;
        }
        case SDL_MOUSEMOTION:
            // Moves count pressed or not: a hovering mouse enters and leaves elements.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            _mouseAt = FromWindow(event.motion.x, event.motion.y);
            Input::QueuePointer({MOUSE_POINTER_ID, PointerPhase::Move, _mouseAt});
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueScroll({{flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)},
                                _mouseAt});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            Finger* finger = FingerFor(event.tfinger.fingerId, down);
            if (!finger) return false;  // a finger we never saw go down
            finger->at = FromNormalised(event.tfinger.x, event.tfinger.y);
            const PointerEvent pointer{finger->pointer,
                                       down                         ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move,
                                       finger->at};
            if (pointer.phase == PointerPhase::Up) {
                const SDL_FingerID lifted = finger->id;
                std::erase_if(_fingers, [lifted](const Finger& f) { return f.id == lifted; });
            }
            Input::QueuePointer(pointer);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;
            const KeyCode key = MapKey(event.key.keysym.sym);
            if (key == KeyCode::None) return false;
            Input::QueueKey({key, event.type == SDL_KEYDOWN});
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                CancelAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine::sdl
