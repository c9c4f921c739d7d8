#include "minigames/shared/Countdown.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Format.h"
#include "engine/core/SceneLookup.h"

namespace minigames {

void Countdown::FindTimer(engine::Handle<engine::GameObject>& icon, engine::Handle<engine::Image>& bar,
                          engine::Handle<engine::Text>& text) {
    icon = engine::FindByName("TimerIcon");
    engine::GameObject* barObject = engine::FindByName("TimerIcon/Bar");
    bar = barObject ? barObject->GetComponent<engine::Image>() : nullptr;
    engine::GameObject* textObject = engine::FindByName("TimerIcon/Text");
    text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
}

std::string Countdown::SecondsText(float timeLeft) {
    // nearbyint rounds halves to even in the default rounding mode; adding 0 turns -0 into 0.
    return engine::ToText(std::nearbyint(timeLeft) + 0.0f);
}

void Countdown::Show(engine::Image* bar, engine::Text* text, float timeLeft, float total) {
    if (bar) bar->fillAmount = total > 0 ? timeLeft / total : 0;
    if (text) text->text = SecondsText(timeLeft);
}

void Countdown::PlayTimeUp(engine::GameObject* icon) {
    if (auto* animation = icon ? icon->GetComponent<engine::Animation>() : nullptr) animation->Play();
}

void Countdown::RunDown(float& timeLeft, bool running, float frameTime) const {
    if (running && !_held && timeLeft > 0) timeLeft -= frameTime;
}

bool Countdown::TimeIsUp(float timeLeft, const engine::GameObject* icon) const {
    return !_held && icon && timeLeft <= 0;
}

}  // namespace minigames
