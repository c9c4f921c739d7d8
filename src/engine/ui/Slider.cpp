/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle. Pointer
 * presses and drags go through SetFromPointer to SetValue, which conforms the value, updates the
 * visuals and then notifies; Awake takes the silent path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

namespace engine {

float Slider::Conform(float value) const {
    // The bounds are ordered first because std::clamp requires it, so a reversed range works too.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::nearbyint(value);
    return value;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Conform(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float conformed = Conform(value);
    if (conformed == _value) {
        // The value stays, but the range or the elements may have changed since the last update.
        UpdateVisuals();
        return;
    }
    _value = conformed;
    UpdateVisuals();
    // Raised last, so listeners find the value and the visuals already up to date.
    onValueChanged.Invoke(_value);
}

void Slider::Awake() { SetValueWithoutNotify(_value); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (GameObject* fill = fillRect.Get()) {
        fill->Rect().anchorMin.x = 0;
        fill->Rect().anchorMax.x = t;
    }
    if (GameObject* handle = handleRect.Get()) {
        handle->Rect().anchorMin.x = t;
        handle->Rect().anchorMax.x = t;
    }
}

// The handle moves inside its parent (the slide area), so the pointer is read against that
// rectangle; without a handle, against the slider's own.
void Slider::SetFromPointer(Vec2 screen) {
    if (!interactable || !IsActiveAndEnabled() || !GroupStateAt(Owner()).interactable) return;
    const GameObject* handle = handleRect.Get();
    const RectTransform& area =
        handle && handle->Parent() ? handle->Parent()->Rect() : Owner()->Rect();
    const RectF rect = area.Rect();
    if (rect.width <= 0) return;
    const Vec2 local = area.WorldToLocal().Apply(screen);
    // With rect.x = -100, width 200 and local x 50, t is 0.75; a range of 0 to 10 then gives 7.5.
    const float t = std::clamp((local.x - rect.x) / rect.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data.position); }
void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
