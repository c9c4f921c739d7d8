#include "engine/core/Input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct InputState {
    std::vector<PointerEvent> queuedPointers;
    std::vector<KeyEvent> queuedKeys;
    std::vector<PointerEvent> framePointers;
    std::vector<KeyEvent> frameKeys;
    std::vector<ScrollEvent> queuedScrolls;
    std::vector<ScrollEvent> frameScrolls;
    std::set<KeyCode> held;
    std::set<KeyCode> pressedThisFrame;
    std::set<KeyCode> releasedThisFrame;
    std::set<int> pointersDown;
    std::map<int, Vec2> lastPosition;  // of each mouse pointer, for the mouse axes
    Vec2 mouseMotion{0, 0};
    bool mousePressed = false;
};
InputState& State() {
    return EngineState::Current().Get<InputState>();
}
}  // namespace

PerEngine<bool> Input::multiTouchEnabled{true};

void Input::QueuePointer(const PointerEvent& event) { State().queuedPointers.push_back(event); }
void Input::QueueKey(const KeyEvent& event) { State().queuedKeys.push_back(event); }
void Input::QueueScroll(const ScrollEvent& event) { State().queuedScrolls.push_back(event); }

const std::vector<PointerEvent>& Input::FramePointerEvents() { return State().framePointers; }
const std::vector<KeyEvent>& Input::FrameKeyEvents() { return State().frameKeys; }
const std::vector<ScrollEvent>& Input::FrameScrollEvents() { return State().frameScrolls; }

bool Input::GetKey(KeyCode key) { return State().held.count(key) != 0; }
bool Input::GetKeyDown(KeyCode key) { return State().pressedThisFrame.count(key) != 0; }
bool Input::GetKeyUp(KeyCode key) { return State().releasedThisFrame.count(key) != 0; }

float Input::GetAxisRaw(std::string_view name) {
    auto axis = [](KeyCode negative, KeyCode positive) {
        // Opposite keys held together cancel out: 1 - 1 = 0.
        return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
    };
    if (name == "Horizontal") return axis(KeyCode::Left, KeyCode::Right);
    if (name == "Vertical") return axis(KeyCode::Down, KeyCode::Up);
    if (name == "Mouse X") return State().mouseMotion.x;
    if (name == "Mouse Y") return State().mouseMotion.y;
    Log::ErrorFormat("Input Axis {0} is not setup.", name);
    return 0;
}

bool Input::GetButtonDown(std::string_view name) {
    if (name == "Submit") return GetKeyDown(KeyCode::Return) || GetKeyDown(KeyCode::Space);
    if (name == "Cancel") return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Backspace);
    Log::ErrorFormat("Input Button {0} is not setup.", name);
    return false;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().mousePressed; }

int Input::TouchCount() { return static_cast<int>(State().pointersDown.size()); }

void Input::BeginFrame() {
    auto& s = State();
    s.framePointers.swap(s.queuedPointers);
    s.queuedPointers.clear();
    s.frameKeys.swap(s.queuedKeys);
    s.queuedKeys.clear();
    s.frameScrolls.swap(s.queuedScrolls);
    s.queuedScrolls.clear();
    s.pressedThisFrame.clear();
    s.releasedThisFrame.clear();
    for (auto& k : s.frameKeys) {
        if (k.down) {
            if (s.held.insert(k.key).second) s.pressedThisFrame.insert(k.key);
        } else if (s.held.erase(k.key)) {
            s.releasedThisFrame.insert(k.key);
        }
    }
    s.mouseMotion = {0, 0};
    s.mousePressed = false;
    for (auto& p : s.framePointers) {
        if (p.pointerId < 0) {
            auto last = s.lastPosition.find(p.pointerId);
            if (last != s.lastPosition.end()) s.mouseMotion = s.mouseMotion + (p.screenPosition - last->second);
            s.lastPosition[p.pointerId] = p.screenPosition;
            if (p.phase == PointerPhase::Down) s.mousePressed = true;
        }
        if (p.phase == PointerPhase::Down) s.pointersDown.insert(p.pointerId);
        if (p.phase == PointerPhase::Up || p.phase == PointerPhase::Cancel)
            s.pointersDown.erase(p.pointerId);
    }
}

}  // namespace engine
