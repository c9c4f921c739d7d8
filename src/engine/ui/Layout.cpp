/*
 * Each frame LateUpdate hashes a group's inputs and calls Rebuild only when the hash differs from
 * the one stored after the last placement. Rebuild gathers the active children and hands them to
 * the group's PlaceChildren, which works in a y-down space inside the padding; Place turns the
 * result into anchors and offsets. An input that PlaceChildren reads must therefore also reach the
 * hash, through InputsHash or HashInputs, or a change to it goes unnoticed.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

namespace {

// FNV-1a style, a word at a time: cheap, and a changed input changes the hash.
void MixWord(uint64_t& hash, uint64_t word) {
    // The multiplication after each word makes the order count, so swapping two children changes
    // the result.
    hash ^= word;
    hash *= 0x100000001B3ull;
}

template <typename T>
void Mix(uint64_t& hash, const T& value) {
    static_assert(sizeof(T) <= sizeof(uint64_t));
    // Zeroed first, so the bytes a smaller type leaves unfilled are the same on each run.
    uint64_t word = 0;
    std::memcpy(&word, &value, sizeof(T));
    MixWord(hash, word);
}

void Mix(uint64_t& hash, Vec2 v) {
    Mix(hash, v.x);
    Mix(hash, v.y);
}

void Mix(uint64_t& hash, std::string_view text) {
    // The length goes in first because the last word is padded with zeros, which alone could not
    // tell a short text from one ending in zero bytes. Ten bytes give one full word and one
    // holding two bytes.
    MixWord(hash, text.size());
    for (size_t i = 0; i < text.size(); i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, std::min(sizeof(uint64_t), text.size() - i));
        MixWord(hash, word);
    }
}

int CeilDiv(int a, int b) {
    // Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> children;
    // Skipped children take no cell or slot, so the others close the gap.
    for (auto& child : Owner()->Children())
        if (child->ActiveSelf() && !child->IsDestroyPending()) children.push_back(&child->Rect());
    return children;
}

uint64_t LayoutGroup::InputsHash(const std::vector<RectTransform*>& children) const {
    uint64_t hash = 0xCBF29CE484222325ull;
    Mix(hash, Rect().Size());
    Mix(hash, padding.left);
    Mix(hash, padding.right);
    Mix(hash, padding.top);
    Mix(hash, padding.bottom);
    Mix(hash, childAlignment);
    HashInputs(hash);
    for (RectTransform* child : children) {
        // The ids are mixed in sibling order, so adding, removing or reordering children triggers
        // a rebuild.
        Mix(hash, child->Owner()->InstanceId());
        Mix(hash, child->sizeDelta);
        Mix(hash, child->pivot);
        Mix(hash, child->anchorMin);
        Mix(hash, child->anchorMax);
    }
    return hash;
}

void LayoutGroup::Rebuild() {
    std::vector<RectTransform*> children = ActiveChildren();
    const Vec2 size = Rect().Size();
    // Padding larger than the group makes this area negative; it is passed on as it is.
    PlaceChildren(children,
                  {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom});
    // Taken after placing: the sizes the group gave its children are not changes.
    _builtHash = InputsHash(children);
    _built = true;
}

void LayoutGroup::LateUpdate() {
    if (!_built || InputsHash(ActiveChildren()) != _builtHash) Rebuild();
}

Vec2 LayoutGroup::AlignmentShares() const {
    const int a = static_cast<int>(childAlignment);
    // Reads the enum as rows of three, top row first. Value 5 gives 5 % 3 = 2 and 5 / 3 = 1, so
    // (1, 0.5): right edge, middle height.
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) const {
    // With both anchors on one point, sizeDelta is the size itself and doesn't depend on the
    // parent's.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    const Vec2 corner{padding.left + topLeft.x, -(padding.top + topLeft.y)};
    // The anchored position is that of the pivot, with y up. With padding 10, topLeft (0, 0), size
    // (100, 40) and a central pivot, the corner is (10, -10) and the position (60, -30).
    child.anchoredPosition = {corner.x + size.x * child.pivot.x,
                              corner.y - size.y * (1 - child.pivot.y)};
}

// ---- GridLayoutGroup ----

Int2 GridLayoutGroup::GridSize(int count) const {
    if (count <= 0) return {0, 0};
    const Vec2 size = Rect().Size();
    auto fits = [](float space, float cell, float gap) {
        const float step = cell + gap;
        // Cells that take no room would divide by zero below, so one is used.
        if (step <= 0) return 1;
        // A hair of tolerance so that a width made for exactly n cells holds n.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step)));
    };
    int columns = 1;
    int rows = 1;
    // One axis is fixed or fitted and the other grows to hold all children, even past the group's
    // rectangle. Each count is kept at 1 or more, since PlaceChildren divides by them.
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            rows = CeilDiv(count, columns);
            break;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            columns = CeilDiv(count, rows);
            break;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                columns = fits(size.x - padding.left - padding.right, cellSize.x, spacing.x);
                rows = CeilDiv(count, columns);
            } else {
                rows = fits(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
                columns = CeilDiv(count, rows);
            }
            break;
    }
    // A short first line takes only the cells it fills.
    if (startAxis == Axis::Horizontal) {
        // With 2 children and room for 5 columns, the grid is 2 wide, so alignment centres the two
        // cells rather than five.
        columns = std::min(columns, count);
    } else {
        rows = std::min(rows, count);
    }
    return {columns, rows};
}

void GridLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children, Vec2 inner) {
    const int count = static_cast<int>(children.size());
    const Int2 grid = GridSize(count);
    // Must come before the loop's divisions, as an empty grid is 0 by 0.
    if (count == 0) return;
    const Vec2 step = cellSize + spacing;
    const Vec2 used{grid.x * cellSize.x + (grid.x - 1) * spacing.x,
                    grid.y * cellSize.y + (grid.y - 1) * spacing.y};
    const Vec2 shares = AlignmentShares();
    // A grid larger than the area gives negative free space, so centred cells spill over both
    // sides equally.
    const Vec2 start{(inner.x - used.x) * shares.x, (inner.y - used.y) * shares.y};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // In a grid 3 wide filled by rows, child 3 lands in column 0, row 1; starting from the
        // right mirrors that to column 2.
        int column = startAxis == Axis::Horizontal ? i % grid.x : i / grid.y;
        int row = startAxis == Axis::Horizontal ? i / grid.x : i % grid.y;
        if (fromRight) column = grid.x - 1 - column;
        if (fromBottom) row = grid.y - 1 - row;
        Place(*children[i], {start.x + column * step.x, start.y + row * step.y}, cellSize);
    }
}

void GridLayoutGroup::HashInputs(uint64_t& hash) const {
    Mix(hash, cellSize);
    Mix(hash, spacing);
    Mix(hash, startCorner);
    Mix(hash, startAxis);
    Mix(hash, constraint);
    Mix(hash, constraintCount);
}

// ---- HorizontalLayoutGroup ----

Vec2 HorizontalLayoutGroup::PreferredSize(const RectTransform& child) {
    const GameObject* go = child.Owner();
    // A label's text wins when the element also has an image. HashInputs tests in the same order,
    // and the two must stay in step.
    if (auto* text = go->GetComponent<Text>())
        return {text->PreferredWidth(), text->PreferredHeight()};
    if (auto* image = go->GetComponent<Image>(); image && image->sprite) return image->sprite->size;
    return child.Size();
}

void HorizontalLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children, Vec2 inner) {
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float total = spacing * static_cast<float>(count - 1);
    for (RectTransform* child : children) {
        const Vec2 own = child->Size();
        const Vec2 preferred =
            childControlWidth || childControlHeight ? PreferredSize(*child) : own;
        // Force-expanding the height works only together with height control; an uncontrolled
        // child keeps its own.
        Vec2 size{childControlWidth ? preferred.x : own.x,
                  childControlHeight ? (childForceExpandHeight ? inner.y : preferred.y) : own.y};
        sizes.push_back(size);
        total += size.x;
    }
    const Vec2 shares = AlignmentShares();
    const float free = inner.x - total;
    const bool expand = childForceExpandWidth && free > 0;
    // For an area 300 wide, three children of 60 and no spacing, 120 is free, so each slot gets 40
    // more and becomes 100 wide. If the row is too wide, nothing is shared out and the negative
    // rest shifts it by the alignment.
    const float extra = expand ? free / static_cast<float>(count) : 0;
    float x = expand ? 0 : free * shares.x;
    for (int i = 0; i < count; ++i) {
        const float slot = sizes[i].x + extra;
        // A controlled child fills its slot, leaving nothing to align. An uncontrolled one of 60
        // in a slot of 100 is centred with 20 on each side.
        if (childControlWidth) sizes[i].x = slot;
        const float inSlot = (slot - sizes[i].x) * shares.x;
        const float y = (inner.y - sizes[i].y) * shares.y;
        Place(*children[i], {x + inSlot, y}, sizes[i]);
        x += slot + spacing;
    }
}

void HorizontalLayoutGroup::HashInputs(uint64_t& hash) const {
    Mix(hash, spacing);
    Mix(hash, childControlWidth);
    Mix(hash, childControlHeight);
    Mix(hash, childForceExpandWidth);
    Mix(hash, childForceExpandHeight);
    // Without control only the children's own sizes matter, and InputsHash already covers those.
    if (!childControlWidth && !childControlHeight) return;
    // What the preferred sizes come from, rather than the sizes: measuring text every frame
    // would cost more than laying the row out again.
    Mix(hash, &TextMeasurer::Current());
    for (auto& child : Owner()->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* text = child->GetComponent<Text>()) {
            Mix(hash, std::string_view(text->text));
            Mix(hash, text->fontSize);
            Mix(hash, text->fontStyle);
            Mix(hash, text->wrap);
        } else if (auto* image = child->GetComponent<Image>(); image && image->sprite) {
            Mix(hash, image->sprite->size);
        }
    }
}

// ---- LayoutRebuilder ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    root.Owner()->Walk(
        [](GameObject& go) {
            // Outer groups must go first because they may resize the elements that inner groups
            // lay out. Rebuild also stores the new hash, so the next LateUpdate places again only
            // if something changed since.
            for (auto* group : go.GetComponents<LayoutGroup>())
                if (group->Enabled()) group->Rebuild();
        },
        false);
}

}  // namespace engine
