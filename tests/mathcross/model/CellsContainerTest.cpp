/*
 * Checks how a container of tiles keeps its list in step with its add and remove events, including
 * repeated, unknown and null tiles. A Recorder is attached to a fresh container before any call,
 * and the tests then compare the list with what the events delivered.
 */
#include "mathcross/model/CellsContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace morvik::mathcross {
namespace {

// Keeps the tiles in the order the events deliver them. Both callbacks hold the recorder's own
// address, so it must not be moved or copied and must still exist whenever the container raises an
// event.
struct Recorder {
    explicit Recorder(CellsContainer& container) {
        container.OnAddedCell += [this](CellPtr cell) { added.push_back(cell); };
        container.OnRemoveCell += [this](CellPtr cell) { removed.push_back(cell); };
    }
    std::vector<CellPtr> added;
    std::vector<CellPtr> removed;
};

TEST(CellsContainer, AddingAHeldTileRaisesAgainWithoutAppendingTwice) {
    CellsContainer container;
    Recorder recorder(container);
    auto tile = std::make_shared<Cell>(3, engine::Int2{0, 0});
    container.AddedCell(tile, nullptr);
    container.AddedCell(tile, nullptr);
    EXPECT_EQ(container.Cells(), std::vector<CellPtr>{tile});
    EXPECT_EQ(recorder.added, (std::vector<CellPtr>{tile, tile}));
}

TEST(CellsContainer, MiddleActionRunsAfterAppendingAndBeforeTheCallback) {
    CellsContainer container;
    Recorder recorder(container);
    auto tile = std::make_shared<Cell>(3, engine::Int2{0, 0});
    bool heldInMiddle = false;
    // The 99 must be overwritten by the middle action. Reading 0 afterwards proves both that the
    // action ran and that no event had been raised by then.
    size_t raisedBeforeMiddle = 99;
    container.AddedCell(tile, [&] {
        heldInMiddle = container.Contains(tile);
        raisedBeforeMiddle = recorder.added.size();
    });
    EXPECT_TRUE(heldInMiddle);
    EXPECT_EQ(raisedBeforeMiddle, 0u);
    EXPECT_EQ(recorder.added.size(), 1u);
}

TEST(CellsContainer, RemovingRaisesOnlyForAHeldTile) {
    CellsContainer container;
    Recorder recorder(container);
    auto held = std::make_shared<Cell>(1, engine::Int2{0, 0});
    auto other = std::make_shared<Cell>(2, engine::Int2{2, 0});
    container.AddedCell(held, nullptr);
    container.RemoveCell(other);
    container.RemoveCell(nullptr);
    EXPECT_TRUE(recorder.removed.empty());
    container.RemoveCell(held);
    // The tile is no longer held, so this second removal is silent and the recorder ends with one
    // entry.
    container.RemoveCell(held);
    EXPECT_EQ(recorder.removed, std::vector<CellPtr>{held});
    EXPECT_TRUE(container.Cells().empty());
}

TEST(CellsContainer, AMissingTileIsRefusedWithAWarning) {
    engine::LogCapture log;
    CellsContainer container;
    Recorder recorder(container);
    bool ran = false;
    // A null tile stops the whole call: nothing is appended, no event is raised and the middle
    // action is skipped.
    container.AddedCell(nullptr, [&ran] { ran = true; });
    EXPECT_TRUE(container.Cells().empty());
    EXPECT_TRUE(recorder.added.empty());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "missing tile"));
}

}  // namespace
}  // namespace morvik::mathcross
