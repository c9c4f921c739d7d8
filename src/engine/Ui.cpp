/*
 * Fits a root canvas to the screen by scaling its reference resolution, and decides whether a
 * button takes a click from its own state and the canvas groups above it.
 */
#include "engine/Ui.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Canvas::Awake() {
    if (auto* engine = Engine::TryCurrent()) FitToScreen(engine->ScreenSize());
}

void Canvas::FitToScreen(Vec2 screen) {
    if (Owner()->Parent()) return;  // a nested canvas lays out like any element
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return;
    // Blending logarithms makes doubling and halving weigh the same. With a width ratio of 2, a
    // height ratio of 0.5 and a match of 0.5, the logs 1 and -1 average to 0, so the scale is 1.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    _scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
    RectTransform& rect = Rect();
    rect.pivot = {0.5f, 0.5f};
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = screen / _scaleFactor;
    rect.anchoredPosition = screen * 0.5f;
    rect.localScale = {_scaleFactor, _scaleFactor, 1};
    rect.localEulerAngles = {0, 0, 0};
}

GroupState GroupStateAt(const GameObject* object) {
    GroupState state;
    for (const GameObject* o = object; o; o = o->Parent()) {
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Returns at once, so this group still counts, but its ancestors and later groups on
            // the same object do not.
            if (group->ignoreParentGroups) return state;
        }
    }
    return state;
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupStateAt(Owner()).interactable;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
