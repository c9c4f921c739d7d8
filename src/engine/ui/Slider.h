// A slider: a value between a minimum and a maximum that a press or a drag along the slider sets
// from the pointer's position, left to right. Its fill element stretches from the left to the
// value and its handle element sits at the value (both by their anchors, inside their parents),
// so the look follows every change, whether from the pointer or from code. With `wholeNumbers`
// the value is rounded to the nearest whole number. onValueChanged is raised with the new value
// whenever it changes, never when it stays.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class GameObject;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
    ENGINE_COMPONENT(Slider)

public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Optional: the element filled up to the value, and the handle placed at it.
    Handle<GameObject> fillRect;
    Handle<GameObject> handleRect;
    CallbackList<float> onValueChanged;

    float Value() const { return _value; }
    // Clamps (and rounds) the value; raises onValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0 to 1.
    float NormalizedValue() const;

    void Awake() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Conform(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);

    float _value = 0;
};

}  // namespace engine
