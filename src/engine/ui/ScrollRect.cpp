#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* ScrollRect::Content() const {
    GameObject* go = content.Get();
    return go ? &go->Rect() : nullptr;
}

RectTransform& ScrollRect::Viewport() const {
    GameObject* go = viewport.Get();
    return go ? go->Rect() : Rect();
}

namespace {

// How far the content must move along one axis: none while it covers the window, else back to
// the window's start side (a smaller content) or to the nearer window edge (a larger one).
float Correction(float contentMin, float contentMax, float windowMin, float windowMax,
                 bool startAtMax) {
    if (contentMax - contentMin <= windowMax - windowMin)
        return startAtMax ? windowMax - contentMax : windowMin - contentMin;
    if (contentMax < windowMax) return windowMax - contentMax;
    if (contentMin > windowMin) return windowMin - contentMin;
    return 0;
}

}  // namespace

void ScrollRect::Clamp() {
    RectTransform* moving = Content();
    if (!moving) return;
    RectTransform& window = Viewport();
    // The content's corners in the viewport's space.
    const Affine2D toWindow = window.WorldToLocal() * moving->LocalToWorld();
    const RectF local = moving->Rect();
    Vec2 lo{0, 0}, hi{0, 0};
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.width, local.y},
                             {local.x, local.y + local.height},
                             {local.x + local.width, local.y + local.height}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toWindow.Apply(corners[i]);
        lo = i == 0 ? p : Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const RectF w = window.Rect();
    Vec2 shift{horizontal ? Correction(lo.x, hi.x, w.x, w.x + w.width, false) : 0,
               vertical ? Correction(lo.y, hi.y, w.y, w.y + w.height, true) : 0};
    if (shift == Vec2{0, 0}) return;
    // From the viewport's space into the space the content's position is measured in.
    Vec2 worldShift = window.LocalToWorld().ApplyVector(shift);
    RectTransform* parent = moving->ParentRect();
    moving->anchoredPosition +=
        parent ? parent->WorldToLocal().ApplyVector(worldShift) : worldShift;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    RectTransform* moving = Content();
    if (!moving) return;
    Vec2 delta = data.scrollDelta * scrollSensitivity;
    // Content moves against the wheel: turning it up brings the top of the list into view.
    delta = {horizontal ? -delta.x : 0, vertical ? -delta.y : 0};
    moving->anchoredPosition += delta;
    Clamp();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* moving = Content();
    if (!moving) return;
    RectTransform* parent = moving->ParentRect();
    Vec2 delta = parent ? parent->WorldToLocal().ApplyVector(data.delta) : data.delta;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    moving->anchoredPosition += delta;
    Clamp();
}

}  // namespace engine
