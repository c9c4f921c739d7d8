// Grid arithmetic of rectangular boards: the neighbour offset tables and flat column-major indexes.
//
// The tables are fixed and their order matters to their users: the four-neighbour lists run left,
// right, down, up; the eight-neighbour lists run down, up, left, right and then the diagonals; the
// "Mid" lists start with the square itself.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace morvik {

class RectBoardExtensions {
public:
    static constexpr std::array<engine::Int2, 5> MidAndNeighbors4{
        {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    static constexpr std::array<engine::Int2, 4> Neighbors4{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    static constexpr std::array<engine::Int2, 9> MidAndNeighbors8{
        {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    static constexpr std::array<engine::Int2, 8> Neighbors8{
        {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

    // j + i·height: column i, row j of a column-major array of the given height. Computed in
    // 64 bits and wrapped to 32, so out-of-range arguments give a wrong index, never undefined
    // behaviour.
    static constexpr int32_t GetIndex(int32_t i, int32_t j, int32_t height) {
        return static_cast<int32_t>(static_cast<int64_t>(j) + static_cast<int64_t>(i) * height);
    }
};

}  // namespace morvik
