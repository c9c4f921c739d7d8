#include "frame/ScrollExtensions.h"

#include <cmath>

#include "engine/core/Log.h"

namespace morvik {

using engine::GameObject;
using engine::Log;
using engine::RectTransform;
using engine::Vec2;

namespace {

void SetContentHeight(RectTransform& content, float height) {
    content.SetSize({content.Size().x, height});
}

}  // namespace

std::vector<GameObject*> ScrollExtensions::AddedVerticalCells(engine::ScrollRect& scroll,
                                                              const GameObject& blueprint,
                                                              int count, int columns,
                                                              float startSpaceY, float spaceY) {
    std::vector<GameObject*> copies;
    RectTransform* content = scroll.Content();
    if (!content || columns < 1) {
        Log::Error("ScrollExtensions.AddedVerticalCells: needs a content and at least one column");
        return copies;
    }
    const Vec2 cell = blueprint.Rect().Size();
    const float width = content->Size().x;
    // Content 320 wide with three cells of 100 leaves 20 for four gaps, so 5 each. Cells too wide
    // for the content make the gap negative and overlap.
    const float gap =
        (width - cell.x * static_cast<float>(columns)) / static_cast<float>(columns + 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        GameObject* copy = blueprint.Copy(content->Owner());
        // The half cell size makes this the cell's centre, which suits a blueprint with a centred
        // pivot. With the numbers above, the first two centres are at x = 55 and 160.
        copy->Rect().anchoredPosition = {
            gap + static_cast<float>(column) * (cell.x + gap) + cell.x * 0.5f,
            -startSpaceY - cell.y * 0.5f - static_cast<float>(row) * (cell.y + spaceY)};
        copies.push_back(copy);
    }
    // A count of zero or less adds no copies and leaves the height at `startSpaceY`.
    const int fullRows = count > 0 ? count / columns : 0;
    SetContentHeight(*content, startSpaceY + static_cast<float>(fullRows) * (cell.y + spaceY));
    return copies;
}

void ScrollViewExtensions::VerticalLayout(engine::ScrollRect& scroll, int countColumns) {
    RectTransform* content = scroll.Content();
    if (!content || content->Owner()->ChildCount() == 0) return;
    if (countColumns < 1) {
        Log::Error("ScrollViewExtensions.VerticalLayout: needs at least one column");
        return;
    }
    const auto& children = content->Owner()->Children();
    const float width = content->Size().x;
    const float firstWidth = children.front()->Rect().Size().x;
    // Truncated to whole units: 325 wide with three children of 100 gives 25 / 4 = 6.25, so 6.
    const float border = std::trunc((width - firstWidth * static_cast<float>(countColumns)) /
                                    static_cast<float>(countColumns + 1));
    for (size_t k = 0; k < children.size(); ++k) {
        RectTransform& child = children[k]->Rect();
        const float row = static_cast<float>(static_cast<int>(k) / countColumns);
        const float column = static_cast<float>(static_cast<int>(k) % countColumns);
        const Vec2 size = child.Size();
        const Vec2 pivot = child.pivot;
        // Gives the position of the child's pivot, using the child's own size, so the grid lines
        // up when the children share one size. Column 1, width 100, pivot 0.5 and border 6 give x
        // = 150 + 12 = 162.
        child.anchoredPosition = {(column + pivot.x) * size.x + (column + 1) * border,
                                  -((row + 1 - pivot.y) * size.y + (row + 1) * border)};
        // The pivot terms cancel, leaving row + 1 heights and row + 2 borders: row 1 with height
        // 40 and border 6 gives 80 + 18 = 98. Each pass overwrites the height, so the last child
        // decides it.
        SetContentHeight(*content, border + (row + 1 - pivot.y) * size.y + (row + 1) * border +
                                       pivot.y * size.y);
    }
}

}  // namespace morvik
