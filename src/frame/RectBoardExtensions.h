// Grid arithmetic of rectangular boards: the neighbour offset tables, flat column-major indexes,
// and the placement of cells on a UI container (a cell's anchored position from its index and
// back, and copies of a cell blueprint laid out on a grid).
//
// The tables are fixed and their order matters to their users: the four-neighbour lists run left,
// right, down, up; the eight-neighbour lists run down, up, left, right and then the diagonals; the
// "Mid" lists start with the square itself.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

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

    // The anchored position of the cell at `index` for cells of `rt`'s size and pivot, `space`
    // apart: x = w·px + (w + space)·index.x·xPosMultuplier, and y likewise.
    static engine::Vec2 GetCellPosition(const engine::RectTransform& rt, engine::Int2 index,
                                        float space, float xPosMultuplier, float yPosMultuplier);
    // The fractional index under an anchored position: the inverse of GetCellPosition for a
    // centred pivot and multipliers 1, so a cell's centre gives its exact index.
    static engine::Vec2 GetCellIndex(const engine::RectTransform& rt, engine::Vec2 position,
                                     float space);
    // The nearest integer, a half going to the even one (2.5 → 2, 3.5 → 4, −0.5 → 0), whatever
    // the floating-point environment; beyond the 32-bit range the nearest end, and no number at
    // all INT32_MIN, which no board holds.
    static int32_t RoundHalfToEven(float value);
    // GetCellIndex rounded with RoundHalfToEven. A position that gives no number (cells of no
    // size) reads as INT32_MIN.
    static engine::Int2 GetCellIndexInt(const engine::RectTransform& rt, engine::Vec2 position,
                                        float space);
    // A copy of `blueprint` under `parent` at the position of `index` (multipliers 1).
    static engine::GameObject* AddedCell(engine::Int2 index, const engine::GameObject& blueprint,
                                         engine::GameObject* parent, float space);
    // A copy of `blueprint` under `parent` per index, in order, placed for the blueprint's size
    // and pivot. With `changeSize` the parent's size becomes the largest position plus half a
    // cell in each direction (positions below 0 count as 0).
    static std::vector<engine::GameObject*> AddedCells(const std::vector<engine::Int2>& indexes,
                                                       const engine::GameObject& blueprint,
                                                       engine::GameObject* parent, float space,
                                                       bool changeSize, float xPosMultuplier,
                                                       float yPosMultuplier);
};

}  // namespace morvik
