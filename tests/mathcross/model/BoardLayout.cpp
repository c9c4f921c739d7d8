#include "mathcross/model/BoardLayout.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/NumberText.h"
#include "mathcross/model/WrappingMath.h"

namespace morvik::mathcross::testing {

int32_t TokenValue(std::string_view token) {
    if (token == "+") return SignAdd;
    if (token == "-") return SignSub;
    if (token == "/") return SignDiv;
    if (token == "x") return SignMul;
    if (token == "=") return SignEql;
    return engine::ParseNumber<int32_t>(token).value;
}

std::string Texts(const std::vector<CellPtr>& cells) {
    std::string text;
    for (const CellPtr& cell : cells) text += (text.empty() ? "" : " ") + cell->ValueString();
    return text;
}

std::vector<CellPtr> BoardLayout::Lay(std::string_view text, engine::Int2 first, engine::Int2 step,
                                      bool isLocked) {
    std::istringstream tokens{std::string(text)};
    std::vector<CellPtr> laid;
    engine::Int2 square = first;
    // Steps wrap, so a line may end on the last square of the integer range.
    for (std::string token; tokens >> token;
         square = {WrapAdd(square.x, step.x), WrapAdd(square.y, step.y)}) {
        if (std::find(_grid.begin(), _grid.end(), square) == _grid.end()) _grid.push_back(square);
        CellPtr cell = At(square);
        // A tile already on the square wins: the new token and isLocked are ignored, and even "_"
        // returns that tile instead of null.
        if (!cell && token != "_") {
            cell = std::make_shared<Cell>(TokenValue(token), square);
            cell->IsLocked = isLocked;
            _cells.push_back(cell);
        }
        laid.push_back(cell);
    }
    return laid;
}

// Compares CorrectIndex, not CurrentIndex, the field that a move on a board rewrites.
CellPtr BoardLayout::At(engine::Int2 square) const {
    for (const CellPtr& cell : _cells)
        if (cell->CorrectIndex == square) return cell;
    return nullptr;
}

}  // namespace morvik::mathcross::testing
