// Helpers on UI rectangles: an element's rectangle from a component, world rectangles and local
// hit tests, removing children, and uniform scaling of an element to fit inside another or
// sizing a container to its content. Every scene object carries a UI rectangle here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace morvik {

class ComponentExtensions {
public:
    // The UI rectangle of the component's element; nullptr for no component.
    static engine::RectTransform* ElementRect(const engine::Component* component);
};

class TransformExtensions {
public:
    // The world rectangle spanned by the element's lower-left and upper-right corners.
    static engine::RectF GetWorldRect(const engine::RectTransform& rt);
    // Whether a point in the element's local space lies in its rectangle (left and bottom edges
    // inside, right and top edges outside).
    static bool PositionInRt(const engine::RectTransform& rt, engine::Vec2 position);
    // Destroys every child at the end of the frame.
    static void RemoveChildren(engine::GameObject& element);
    // Destroys every child at once, last child first; never from a child's own hooks.
    static void RemoveChildrenForEditor(engine::GameObject& element);
};

class RectResizeExtension {
public:
    // Scales `current` uniformly by the smaller of the parent's width and height over
    // `current`'s set size (its size delta), limited to [minScale, maxScale]. A zero or negative
    // set size leaves that side without a limit.
    static void ResizeRTinRT(engine::RectTransform& current, const engine::GameObject& parent,
                             float minScale, float maxScale);
    static void ResizeInRT(engine::RectTransform& current, const engine::RectTransform& parent,
                           float minScale, float maxScale);
    // The same with `current`'s own parent; nothing for an element without one.
    static void ResizeInParent(engine::RectTransform& current, float minScale, float maxScale);
    // Sizes `rt` to the box around its children (each taken as centred on its anchored
    // position) and moves the children so that the box starts at (0, 0).
    static void ResizeForContent(engine::RectTransform& rt);
};

}  // namespace morvik
