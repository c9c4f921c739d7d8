// A label that shows a game timer as minutes and seconds: "mm:ss", or "m:ss" without
// `_withDoubleZero` below ten minutes (75.9 s reads "01:15", or "1:15"; 600 s reads "10:00").
//
// The timer belongs to the game layer, which sits above this one. The label itself only needs
// the values it is told, so the one place that names the timer's operations is the inline Init
// below: it is compiled where the game is, and this layer never links to the game. The label
// stops listening when it is destroyed; a timer that is gone first is simply not told.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "game/GameTimer.h"

namespace morvik::menus {

class TextTimer : public engine::Component {
    ENGINE_COMPONENT(TextTimer)

    bool _withDoubleZero = true;  // designer-set

    // Follows `timer` from now on (it tells its current value at once), leaving any earlier one.
    void Init(const std::shared_ptr<GameTimer>& timer) {
        LeaveTimer();
        _txt = Owner()->GetComponent<engine::Text>();
        if (!timer) return;
        auto listener = engine::Action<float>::Bind(this, &TextTimer::ShowSeconds);
        std::weak_ptr<GameTimer> weak = timer;
        _leaveTimer = [weak, listener] {
            if (std::shared_ptr<GameTimer> alive = weak.lock()) alive->RemoveCallback(listener);
        };
        timer->AddedCallback(listener);
    }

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
