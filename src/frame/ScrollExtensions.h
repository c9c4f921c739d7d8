// Filling and laying out the content of a scroll view in columns from the top down. Positions
// are anchored positions in the content, whose top edge is y = 0 (children anchored at the
// content's top); each operation also sets the content's height so the whole list scrolls.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace morvik {

class ScrollExtensions {
public:
    // Adds `count` copies of `blueprint` to the content, `columns` to a row with equal gaps
    // around them, the first row `startSpaceY` below the top and each next row `spaceY` below
    // the one before. The content's height counts the full rows only. Returns the copies in
    // order; none (and an error line) without content or with fewer than one column.
    static std::vector<engine::GameObject*> AddedVerticalCells(engine::ScrollRect& scroll,
                                                               const engine::GameObject& blueprint,
                                                               int count, int columns,
                                                               float startSpaceY, float spaceY);
};

class ScrollViewExtensions {
public:
    // Places the content's children in `countColumns` columns with equal whole-unit borders
    // around them (the first child's width sets the borders), and sets the content's height to
    // the rows and their borders. Nothing without children; an error line for fewer than one
    // column.
    static void VerticalLayout(engine::ScrollRect& scroll, int countColumns);
};

}  // namespace morvik
