// Layout groups: components that place the active children of their element. A grid places them
// in cells of a fixed size; a horizontal group places them in a row. A group rebuilds in its
// late step whenever one of its inputs changed since its last rebuild: its own size and settings,
// which children are active and in what order, and the children's own sizes (and preferred sizes
// where the group controls them). Positions are not inputs, so a child moved by a tween or a
// routine stays where it was moved until something the layout depends on changes; a change of
// sibling order then puts every child back in place. LayoutRebuilder places at once, for code
// that needs the result in the same frame.
//
// A placed child gets its anchors at the group's upper-left corner; its pivot is kept.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Ui.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
    ENGINE_ABSTRACT_COMPONENT(LayoutGroup)

public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void Rebuild();
    void LateUpdate() override;

protected:
    // Places `children` inside the padded area of `inner` size.
    virtual void PlaceChildren(const std::vector<RectTransform*>& children, Vec2 inner) = 0;
    // Adds what the group's result depends on beyond padding, alignment and child sizes.
    virtual void HashInputs(uint64_t& hash) const = 0;
    // Puts `child`'s rectangle with its top-left corner at `topLeft` (from the padded area's
    // corner, y down) with `size`.
    void Place(RectTransform& child, Vec2 topLeft, Vec2 size) const;
    // Alignment as shares of the free space: x from the left, y from the top.
    Vec2 AlignmentShares() const;

private:
    std::vector<RectTransform*> ActiveChildren() const;
    uint64_t InputsHash(const std::vector<RectTransform*>& children) const;

    uint64_t _builtHash = 0;
    bool _built = false;
};

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)

public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills rows first, Vertical fills columns first.
    Axis startAxis = Axis::Horizontal;
    // Flexible fits as many cells along the start axis as the width (or height) allows.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the grid uses for `count` children.
    Int2 GridSize(int count) const;

protected:
    void PlaceChildren(const std::vector<RectTransform*>& children, Vec2 inner) override;
    void HashInputs(uint64_t& hash) const override;
};

// A row. Without control a child keeps its size; with control it takes its preferred size (a
// label's text size, an image's sprite size, else the size it has). Force-expand shares the
// free width out among the children's slots (and the full height for the cross axis); a child
// that is not controlled sits in its slot by the alignment.
class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)

public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    void PlaceChildren(const std::vector<RectTransform*>& children, Vec2 inner) override;
    void HashInputs(uint64_t& hash) const override;

private:
    static Vec2 PreferredSize(const RectTransform& child);
};

class LayoutRebuilder {
public:
    // Rebuilds every enabled layout group on `root`'s element and below it, outer ones first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
