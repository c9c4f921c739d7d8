/*
 * Shows a timer's seconds as text on its own element, following one source at a time and showing
 * nothing if the stored hide setting applies.
 */
#include "menus/TextTimer.h"

#include "frame/PrefsExtensions.h"
#include "frame/StringExtensions.h"
#include "services/ResourcesService.h"

namespace morvik::menus {

void TextTimer::Init(const std::shared_ptr<ISecondsSource>& timer) {
    // Dropping the former timer first keeps two sources from writing to the same label.
    LeaveTimer();
    _txt = Owner()->GetComponent<engine::Text>();
    if (!timer) return;
    auto listener = engine::Action<float>::Bind(this, &TextTimer::ShowSeconds);
    // The weak pointer lets the timer die before the label; leaving it then does nothing.
    std::weak_ptr<ISecondsSource> weak = timer;
    _leaveTimer = [weak, listener] {
        if (std::shared_ptr<ISecondsSource> alive = weak.lock()) alive->RemoveCallback(listener);
    };
    timer->AddedCallback(listener);
}

void TextTimer::ShowSeconds(float seconds) {
    if (!_txt) _txt = Owner()->GetComponent<engine::Text>();
    if (!_txt) return;
    _txt->text = _hideWhenAsked && IsTimerHidden()
                     ? std::string()
                     : StringExtensions::SecondsToText(TruncateToInt(seconds), _withDoubleZero);
}

bool TextTimer::IsTimerHidden() {
    return PrefsExtensions::GetBool(HIDE_TIMER_KEY, false);
}

void TextTimer::SetTimerHidden(bool hidden) {
    PrefsExtensions::SetBool(HIDE_TIMER_KEY, hidden);
}

}  // namespace morvik::menus
