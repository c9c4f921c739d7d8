// Raw input as the backends push it: pointer events with ids (the mouse has a negative id, -1 from
// the backends; each finger on a touch screen its own id from 0), keys, and the named axes and
// buttons derived from keys. The core never asks
// the operating system: a backend (or a test, or the script driver) queues events, and the
// engine hands them to the event system at the start of the next frame. The queue, the held keys
// and the pointers belong to the current engine (EngineState.h): a new engine starts with none.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

inline constexpr int MOUSE_POINTER_ID = -1;
// Whether a pointer is a mouse rather than a finger: a finger hides what it touches, a mouse
// does not.
constexpr bool IsMousePointer(int pointerId) {
    return pointerId < 0;
}

struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 screenPosition{0, 0};  // pixels, origin bottom left
};

enum class KeyCode { None, Left, Right, Up, Down, Return, Space, Escape, Backspace, Tab };

// A turn of the mouse wheel (or a two-finger swipe on a touchpad): lines turned, positive away
// from the pupil (up) and to the right, with the mouse's place when it turned.
struct ScrollEvent {
    Vec2 delta{0, 0};
    Vec2 screenPosition{0, 0};  // pixels, origin bottom left
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

class Input {
public:
    static void QueuePointer(const PointerEvent& event);
    static void QueueKey(const KeyEvent& event);
    static void QueueScroll(const ScrollEvent& event);

    // The events of the current frame, taken from the queue at the frame's start.
    static const std::vector<PointerEvent>& FramePointerEvents();
    static const std::vector<KeyEvent>& FrameKeyEvents();
    static const std::vector<ScrollEvent>& FrameScrollEvents();

    // Keys as of the current frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // "Horizontal" and "Vertical" from the arrow keys, -1, 0 or 1; "Mouse X" and "Mouse Y", the
    // mouse's movement this frame in pixels (y up). An unknown name reads 0 and logs an error
    // line.
    static float GetAxisRaw(std::string_view name);
    // The same axes; keys move no smoother than they are pressed, so it equals GetAxisRaw.
    static float GetAxis(std::string_view name) { return GetAxisRaw(name); }
    // Mouse button 0 (the left button, the mouse pointer's press) went down this frame.
    static bool GetMouseButtonDown(int button);
    // "Submit" (Return, Space) and "Cancel" (Escape, Backspace) went down this frame.
    static bool GetButtonDown(std::string_view name);

    // Pointers currently pressed.
    static int TouchCount();
    // True in every new engine.
    static PerEngine<bool> multiTouchEnabled;

    // Moves the queue into the frame's lists and updates key states; called by Engine::Step.
    static void BeginFrame();
};

}  // namespace engine
