/*
 * Measures, empties and scales UI rectangles through their owners and parents. The three fitting
 * functions meet in ResizeInRT, which changes only the local scale, while ResizeForContent changes
 * the container's size and its children's positions instead. No state is kept between calls.
 */
#include "frame/TransformExtensions.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace morvik {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

RectTransform* ComponentExtensions::ElementRect(const engine::Component* component) {
    // A component that has no owner yields nullptr as well, because Rect() is reached only after
    // both tests.
    return component && component->Owner() ? &component->Rect() : nullptr;
}

engine::RectF TransformExtensions::GetWorldRect(const RectTransform& rt) {
    Vec2 corners[4];
    rt.GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so (1, 2) and (4, 6) give position (1, 2) and size
    // 3 by 4.
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool TransformExtensions::PositionInRt(const RectTransform& rt, Vec2 position) {
    const Vec2 size = rt.Size();
    // The pivot is the origin of local space: a width of 100 with pivot 0.5 runs from -50, inside,
    // to 50, outside.
    const float left = -size.x * rt.pivot.x;
    const float bottom = -size.y * rt.pivot.y;
    return left <= position.x && position.x < left + size.x && bottom <= position.y &&
           position.y < bottom + size.y;
}

void TransformExtensions::RemoveChildren(GameObject& element) {
    // Destruction waits for the end of the frame, so the list can be walked here and the children
    // are still present right after the call.
    for (auto& child : element.Children()) GameObject::Destroy(child.get());
}

void TransformExtensions::RemoveChildrenForEditor(GameObject& element) {
    // The list shrinks with each immediate destruction, so the count is read again every time.
    while (element.ChildCount() > 0)
        GameObject::DestroyImmediate(element.Child(element.ChildCount() - 1));
}

void RectResizeExtension::ResizeRTinRT(RectTransform& current, const GameObject& parent,
                                       float minScale, float maxScale) {
    ResizeInRT(current, parent.Rect(), minScale, maxScale);
}

void RectResizeExtension::ResizeInRT(RectTransform& current, const RectTransform& parent,
                                     float minScale, float maxScale) {
    const Vec2 room = parent.Size();
    const Vec2 set = current.sizeDelta;
    constexpr float unlimited = std::numeric_limits<float>::infinity();
    // Infinity loses every min, so a side without a size sets no limit, and with neither side
    // sized the result is `maxScale`. A 100 by 100 element in a room of 200 by 100 gets min(2, 1)
    // = 1 before the limits.
    const float byWidth = set.x > 0 ? room.x / set.x : unlimited;
    const float byHeight = set.y > 0 ? room.y / set.y : unlimited;
    // max then min, so that limits given the wrong way round still give one answer.
    const float s = std::min(std::max(std::min(byWidth, byHeight), minScale), maxScale);
    current.localScale = {s, s, s};
}

void RectResizeExtension::ResizeInParent(RectTransform& current, float minScale, float maxScale) {
    if (RectTransform* parent = current.ParentRect())
        ResizeInRT(current, *parent, minScale, maxScale);
}

void RectResizeExtension::ResizeForContent(RectTransform& rt) {
    const auto& children = rt.Owner()->Children();
    if (children.empty()) {
        rt.SetSize({0, 0});
        return;
    }
    Vec2 lo{0, 0}, hi{0, 0};
    for (size_t i = 0; i < children.size(); ++i) {
        const RectTransform& child = children[i]->Rect();
        const Vec2 half = child.Size() * 0.5f;
        const Vec2 p = child.anchoredPosition;
        const Vec2 childLo = p - half, childHi = p + half;
        // The first child sets the box outright, otherwise (0, 0) would always be part of it.
        // Children 20 wide at x 100 and 150 span 90 to 160; they move to 10 and 60, and the width
        // becomes 70.
        lo = i == 0 ? childLo : Vec2{std::min(lo.x, childLo.x), std::min(lo.y, childLo.y)};
        hi = i == 0 ? childHi : Vec2{std::max(hi.x, childHi.x), std::max(hi.y, childHi.y)};
    }
    // Runs only once the whole box is known, since moving children earlier would falsify the
    // bounds.
    for (auto& child : children) child->Rect().anchoredPosition -= lo;
    rt.SetSize(hi - lo);
}

}  // namespace morvik
