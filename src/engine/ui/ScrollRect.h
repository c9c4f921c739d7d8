// A scrolling view: a content rectangle that a drag moves inside a viewport along the enabled
// axes. After every move the content is held against the viewport: content larger than the
// viewport never leaves part of the viewport uncovered, content smaller than it rests against
// its top (vertically) or its left (horizontally). The content is expected to be a child of the
// viewport, or of an element that is not rotated against it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)

public:
    Handle<GameObject> content;
    // Empty: this element is the viewport.
    Handle<GameObject> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Reference units the content moves for one line of the mouse wheel.
    float scrollSensitivity = 120;

    // nullptr when the content is not set or gone.
    RectTransform* Content() const;
    RectTransform& Viewport() const;
    // Holds the content against the viewport as described above.
    void Clamp();

    void OnDrag(const PointerEventData& data) override;
    // A turn away from the pupil shows what lies above, as in every list on a desktop.
    void OnScroll(const PointerEventData& data) override;
};

}  // namespace engine
