// Lays math-cross tiles from short equation texts for the tests: "8 / 3 = 2" puts one tile per
// token on consecutive squares, "_" marks a grid square left empty. Signs are written "+", "-",
// "/", "x", "="; anything else is a number. Lines that cross share the tile on their common
// square, as generated levels do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross::testing {

// One square to the right, one square up: the steps a line of tiles is laid along.
inline constexpr engine::Int2 Right{1, 0};
inline constexpr engine::Int2 Up{0, 1};

int32_t TokenValue(std::string_view token);

// The tiles' values, space-separated, in order.
std::string Texts(const std::vector<CellPtr>& cells);

class BoardLayout {
public:
    // Lays `text` from `first` one `step` at a time; returns the tiles in order, null for "_".
    std::vector<CellPtr> Lay(std::string_view text, engine::Int2 first, engine::Int2 step,
                             bool isLocked = true);

    // Every laid tile and every laid square, each once, in laying order.
    const std::vector<CellPtr>& Cells() const { return _cells; }
    const std::vector<engine::Int2>& Grid() const { return _grid; }
    CellPtr At(engine::Int2 square) const;

private:
    std::vector<CellPtr> _cells;
    std::vector<engine::Int2> _grid;
};

}  // namespace morvik::mathcross::testing
