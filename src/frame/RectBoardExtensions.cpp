/*
 * Converts between grid indexes and anchored positions, and places blueprint copies with the
 * result. GetCellPosition is the forward mapping used by AddedCell and AddedCells; GetCellIndex
 * goes back, and GetCellIndexInt snaps its answer to a whole cell. Neighbouring cells lie one cell
 * size plus the space apart, so both directions need the same space.
 */
#include "frame/RectBoardExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace morvik {

using engine::GameObject;
using engine::Int2;
using engine::RectTransform;
using engine::Vec2;

int32_t RectBoardExtensions::RoundHalfToEven(float value) {
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    if (std::isnan(value)) return lowest;
    // A double holds every float and both 32-bit limits exactly, so the comparisons below lose
    // nothing.
    const double v = value;
    const double below = std::floor(v);
    const double rest = v - below;
    double rounded = below;
    // The rest is measured upward from the floor for negative values too: −2.5 has floor −3, which
    // is odd, so it rises to −2, while 2.5 has the even floor 2 and stays there.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
    // The range is checked before the cast, since casting a double outside it is undefined. An
    // infinity passes through the rounding unchanged and ends at the matching limit.
    if (rounded <= lowest) return lowest;
    if (rounded >= highest) return highest;
    return static_cast<int32_t>(rounded);
}

Vec2 RectBoardExtensions::GetCellPosition(const RectTransform& rt, Int2 index, float space,
                                          float xPosMultuplier, float yPosMultuplier) {
    const Vec2 size = rt.Size();
    return {size.x * rt.pivot.x + (size.x + space) * static_cast<float>(index.x) * xPosMultuplier,
            size.y * rt.pivot.y + (size.y + space) * static_cast<float>(index.y) * yPosMultuplier};
}

Vec2 RectBoardExtensions::GetCellIndex(const RectTransform& rt, Vec2 position, float space) {
    const Vec2 size = rt.Size();
    // With cells 100 wide and a space of 10, position 270 gives (270 − 50) / 110 = 2.
    return {(position.x - size.x * 0.5f) / (size.x + space),
            (position.y - size.y * 0.5f) / (size.y + space)};
}

Int2 RectBoardExtensions::GetCellIndexInt(const RectTransform& rt, Vec2 position, float space) {
    const Vec2 index = GetCellIndex(rt, position, space);
    return {RoundHalfToEven(index.x), RoundHalfToEven(index.y)};
}

GameObject* RectBoardExtensions::AddedCell(Int2 index, const GameObject& blueprint,
                                           GameObject* parent, float space) {
    GameObject* copy = blueprint.Copy(parent);
    // Measures the copy itself, already under its parent, whereas AddedCells measures the
    // blueprint.
    copy->Rect().anchoredPosition = GetCellPosition(copy->Rect(), index, space, 1, 1);
    return copy;
}

std::vector<GameObject*> RectBoardExtensions::AddedCells(const std::vector<Int2>& indexes,
                                                         const GameObject& blueprint,
                                                         GameObject* parent, float space,
                                                         bool changeSize, float xPosMultuplier,
                                                         float yPosMultuplier) {
    std::vector<GameObject*> copies;
    copies.reserve(indexes.size());
    Vec2 largest{0, 0};
    for (Int2 index : indexes) {
        GameObject* copy = blueprint.Copy(parent);
        const Vec2 position =
            GetCellPosition(blueprint.Rect(), index, space, xPosMultuplier, yPosMultuplier);
        copy->Rect().anchoredPosition = position;
        largest = {std::max(largest.x, position.x), std::max(largest.y, position.y)};
        copies.push_back(copy);
    }
    if (changeSize && parent) {
        const Vec2 cell = blueprint.Rect().Size();
        // Half a cell leads from a centred pivot to the cell's far edge: a largest x of 270 with
        // cells 100 wide gives 320, which is three cells and two spaces of 10.
        parent->Rect().SetSize({largest.x + cell.x * 0.5f, largest.y + cell.y * 0.5f});
    }
    return copies;
}

}  // namespace morvik
