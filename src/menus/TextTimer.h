// A label that shows a game timer as minutes and seconds: "mm:ss", or "m:ss" without
// `_withDoubleZero` below ten minutes (75.9 s reads "01:15", or "1:15"; 600 s reads "10:00").
//
// The timer belongs to the game layer, which sits above this one, so the label asks only for what
// it needs: an ISecondsSource that tells its listeners every new value (the game timer is one).
// The label stops listening when it is destroyed; a source that is gone first is simply not told.
//
// With `_hideWhenAsked` the label stays empty while the pupil has asked for no clock (the setting
// HIDE_TIMER_KEY, switched in the settings menu); the timer itself goes on counting.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"

namespace morvik::menus {

// A value in seconds whose listeners hear every change.
class ISecondsSource {
public:
    virtual ~ISecondsSource() = default;
    // Adds the listener, which hears the current value at once.
    virtual void AddedCallback(engine::Action<float> callback) = 0;
    virtual void RemoveCallback(const engine::Action<float>& callback) = 0;
};

class TextTimer : public engine::Component {
    ENGINE_COMPONENT(TextTimer)

    bool _withDoubleZero = true;  // designer-set
    bool _hideWhenAsked = false;  // designer-set

    static constexpr const char* HIDE_TIMER_KEY = "SettingsHideTimer";
    static bool IsTimerHidden();
    static void SetTimerHidden(bool hidden);

    // Follows `timer` from now on (it tells its current value at once), leaving any earlier one.
    void Init(const std::shared_ptr<ISecondsSource>& timer);

    // Writes `seconds`, truncated toward zero to whole seconds, on the label.
    void ShowSeconds(float seconds);

    void OnDestroy() override { LeaveTimer(); }

private:
    void LeaveTimer() {
        if (_leaveTimer) std::exchange(_leaveTimer, nullptr)();
    }

    engine::Handle<engine::Text> _txt;
    std::function<void()> _leaveTimer;
};

}  // namespace morvik::menus
