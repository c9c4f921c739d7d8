/*
 * Checks how the tray lays out its places and its tiles. The column count is tested on its own,
 * without a scene; the other tests start a planted level and compare screen positions with ones
 * worked out from the container's corners, the square size and the gap. Tile order is then
 * followed through drags out of the tray and back, down to a tray with fewer places than tiles.
 */
#include "mathcross/views/PocketView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "mathcross/views/ViewsTestSupport.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Int2;
using engine::Vec2;

// Where both sides are positive and finite, the expected counts equal the square root of places ×
// width / height, rounded up and kept between 1 and the number of places. Ten places in 1000 × 200
// give √50 ≈ 7.07, so 8; five in 1000 × 1 give about 70.7, cut to 5. A zero or infinite side makes
// that ratio useless, so those cases pin one row or one column.
TEST(PocketViewColumns, FromTheAreaAndThePlaces) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec2 area;
        int32_t places;
        int32_t columns;
    };
    const Case cases[] = {
        {"ten places in a wide strip", {1000, 200}, 10, 8},
        {"nine in a square", {400, 400}, 9, 3},
        {"ten in a tall strip", {200, 1000}, 10, 2},
        {"a very tall strip keeps one column", {10, 1000}, 5, 1},
        {"a very wide strip keeps one row", {1000, 1}, 5, 5},
        {"an area without height is one row", {1000, 0}, 4, 4},
        {"an area without width is one column", {0, 1000}, 4, 1},
        {"an area without any size is one row", {0, 0}, 4, 4},
        {"an unbounded area is one row", {inf, 100}, 4, 4},
        {"no places, no columns", {1000, 200}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PocketView::ColumnsFor(c.area, c.places), c.columns) << c.what;
}

class PocketViewTest : public MathCrossSceneTest {};

TEST_F(PocketViewTest, PlacesGoInRowsDownFromTheFirstAndTheTrayFitsItsArea) {
    struct Case {
        const char* what;
        int32_t places;
        Vec2 area;
        int32_t columns;
    };
    const Case cases[] = {
        {"two rows in a wide strip", 10, {1000, 200}, 8},
        {"one row", 4, {1000, 400}, 4},
        {"a square of places", 9, {400, 400}, 3},
        {"one column", 4, {100, 1000}, 1},
    };
    constexpr float step = SQUARE + PocketView::SPACE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneLayout layout;
        layout.pocketArea = c.area;
        // The level's tray size changes but its four loose tiles do not, so with nine or ten
        // places the later ones stay empty.
        StartPlanted(CrossLevel(c.places), layout);

        // Division rounded up: 10 places in 8 columns make (10 + 7) / 8 = 2 rows.
        const int32_t rows = (c.places + c.columns - 1) / c.columns;
        // Each place brings a gap after it, and the last one in a row or column has none, hence
        // one SPACE less.
        const Vec2 size{c.columns * step - PocketView::SPACE, rows * step - PocketView::SPACE};
        // The 1 keeps a small tray at its own size in a large area; it is shrunk to fit but not
        // enlarged.
        const float scale = std::min({1.0f, c.area.x / size.x, c.area.y / size.y});
        engine::RectTransform& cells = scene.pocketView->CellsParent()->Rect();
        EXPECT_NEAR(cells.Size().x, size.x, 1e-3f);
        EXPECT_NEAR(cells.Size().y, size.y, 1e-3f);
        EXPECT_FLOAT_EQ(cells.localScale.x, scale);

        engine::Vec2 corners[4];
        cells.GetWorldCorners(corners);
        const auto places = scene.pocketView->GridCells();
        ASSERT_EQ(places.size(), static_cast<size_t>(c.places));
        for (int32_t k = 0; k < c.places; ++k) {
            // Offsets count up from the lower-left corner while rows fill downwards, so the row is
            // flipped: in 8 columns, place 0 is in the upper row and place 8 starts the lower one.
            // Only the offset is scaled, as the corner is already a screen position.
            const Vec2 expected =
                corners[0] + Vec2{(k % c.columns) * step + SQUARE * 0.5f,
                                  (rows - 1 - k / c.columns) * step + SQUARE * 0.5f} *
                                 scale;
            const Vec2 at = places[k]->Rect().WorldCenter();
            EXPECT_NEAR(at.x, expected.x, 0.01f) << "place " << k;
            EXPECT_NEAR(at.y, expected.y, 0.01f) << "place " << k;
        }
        engine::GameObject::Destroy(scene.viewObject);
        Frames(1);
        progress->ResetProgress(1);
    }
}

TEST_F(PocketViewTest, TilesPackIntoTheFirstPlacesInSortedOrder) {
    StartPlanted(CrossLevel(6));
    // Gives the index of the place a view stands on, or -1 when it stands on none, so a stray tile
    // shows up in the compared pairs.
    auto placeOf = [this](CellView* view) {
        const auto places = scene.pocketView->GridCells();
        const Vec2 at = view->Rect().WorldCenter();
        for (size_t k = 0; k < places.size(); ++k) {
            const Vec2 place = places[k]->Rect().WorldCenter();
            if (std::abs(place.x - at.x) < 0.01f && std::abs(place.y - at.y) < 0.01f)
                return static_cast<int>(k);
        }
        return -1;
    };
    auto trayPlaces = [&] {
        std::vector<std::pair<int32_t, int>> out;
        for (const CellPtr& tile : PocketModel().Cells())
            out.emplace_back(tile->Value, placeOf(scene.view->FindCellView(tile.get())));
        return out;
    };
    using Places = std::vector<std::pair<int32_t, int>>;
    EXPECT_EQ(trayPlaces(), (Places{{SignEql, 0}, {1, 1}, {3, 2}, {5, 3}}));

    // Taking the 1 out leaves no gap: the 3 and the 5 each move one place forward.
    Drag(InTray(1), ScreenOf({4, 2}));
    Settle();
    EXPECT_EQ(trayPlaces(), (Places{{SignEql, 0}, {3, 1}, {5, 2}}));

    // The 1 comes back between "=" and 3.
    Drag(OnSquare({4, 2}), ScreenOf({-3, -3}));
    Settle();
    EXPECT_EQ(trayPlaces(), (Places{{SignEql, 0}, {1, 1}, {3, 2}, {5, 3}}));
}

TEST_F(PocketViewTest, MoreTilesThanPlacesShareTheLastPlace) {
    // A saved game whose tray has exactly its tiles' places, and a player tile on the board:
    // taking it off makes one tile more than the tray has places.
    LevelSaveModel level = CrossLevel();
    CellPtr three = level.PocketCells[2];
    // `three` was copied first, so the tile outlives its removal from the tray list. It is not
    // locked, which lets the drag below take it off the board.
    level.PocketCells.erase(level.PocketCells.begin() + 2);
    level.BoardCells.push_back(three);
    level.PocketSize = 3;
    StartPlanted(level);
    ASSERT_EQ(scene.pocketView->GridCells().size(), 3u);

    Drag(OnSquare({2, 0}), ScreenOf({-3, -3}));
    Settle();
    ASSERT_EQ(PocketModel().Cells().size(), 4u);
    const Vec2 last = scene.pocketView->GridCells().back()->Rect().WorldCenter();
    // Sorted, the tray is "=", 1, 3, 5. The 3 has index 2, the last of three places, and the 5
    // with index 3 has none of its own, so it stands there too.
    for (int32_t value : {3, 5}) {
        const Vec2 at = InTray(value)->Rect().WorldCenter();
        EXPECT_NEAR(at.x, last.x, 0.01f) << value;
        EXPECT_NEAR(at.y, last.y, 0.01f) << value;
    }
}

}  // namespace
}  // namespace morvik::mathcross::test_support
