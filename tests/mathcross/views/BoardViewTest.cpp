/*
 * Checks the board on screen: how the grid is scaled and placed, how screen points map back to
 * squares, and how coins are collected when tiles land. The tests start a real scene through the
 * shared fixture, then compare view positions with those ScreenOf gives for model squares. Moves
 * are made as drags followed by Settle, and only then are the coins, the resource total and the
 * recorded events read.
 */
#include "mathcross/views/BoardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "mathcross/views/ViewsTestSupport.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Int2;
using engine::Vec2;

class BoardViewTest : public MathCrossSceneTest {};

TEST_F(BoardViewTest, TheGridFitsItsAreaAndShowsRowZeroAtTheTop) {
    struct Case {
        const char* what;
        LevelDifficult difficult;
        Vec2 area;
        int side;  // squares per side of the difficulty's board
    };
    const Case cases[] = {
        {"a small board in a large area keeps its size", LevelDifficult::Senang, {1000, 1000}, 7},
        {"a large board shrinks to the area", LevelDifficult::Pakar, {1000, 1000}, 13},
        {"the narrower side of the area decides", LevelDifficult::Sederhana, {600, 1000}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress->ResetProgress(1);
        SceneLayout layout;
        layout.boardArea = c.area;
        StartScene(Custom(c.difficult), layout);
        ASSERT_EQ(BoardModel().Size(), (Int2{c.side, c.side}));

        const float side = SQUARE * static_cast<float>(c.side);
        // The tighter of width and height decides, and the 1.0f keeps a small board from being
        // enlarged. In the 600 x 1000 area the width is the limit, so both axes take the width's
        // factor and squares stay square.
        const float scale = std::min({1.0f, c.area.x / side, c.area.y / side});
        engine::RectTransform& cells = scene.boardView->CellsParent()->Rect();
        EXPECT_FLOAT_EQ(cells.Size().x, side);
        EXPECT_FLOAT_EQ(cells.Size().y, side);
        EXPECT_FLOAT_EQ(cells.localScale.x, scale);
        // Both axes are checked because unequal factors would distort the tiles.
        EXPECT_FLOAT_EQ(cells.localScale.y, scale);
        // Dragged tiles keep the board's size.
        EXPECT_FLOAT_EQ(scene.dragLayer->Rect().localScale.x, scale);

        const auto squares = scene.boardView->GridCells();
        // Asserted before the loop, which pairs view squares with model indexes by position in the
        // two lists.
        ASSERT_EQ(squares.size(), BoardModel().GridIndexes().size());
        for (size_t i = 0; i < squares.size(); ++i) {
            const Int2 s = BoardModel().GridIndexes()[i];
            const Vec2 expected = ScreenOf({static_cast<float>(s.x), static_cast<float>(s.y)});
            const Vec2 at = squares[i]->Rect().WorldCenter();
            EXPECT_NEAR(at.x, expected.x, 0.01f) << s.ToString();
            EXPECT_NEAR(at.y, expected.y, 0.01f) << s.ToString();
        }
        // Model row 0 is the top row, column 0 the left column.
        const Vec2 corners[2] = {ScreenOf({0, 0}), ScreenOf({0, static_cast<float>(c.side - 1)})};
        // Screen y grows upwards, so the larger y belongs to the higher row.
        EXPECT_GT(corners[0].y, corners[1].y);
        const Vec2 area = scene.boardView->Owner()->Rect().WorldCenter();
        // The centre of the top row lies half a board less half a square above the area's centre.
        // For 7 squares per side that is 3.5 - 0.5 = 3 squares, times the scale.
        EXPECT_NEAR(corners[0].y - area.y, (side * 0.5f - SQUARE * 0.5f) * scale, 0.01f);

        // Each point converts back to the square it shows.
        for (Vec2 square :
             {Vec2{0, 0}, Vec2{1.25f, 3.5f}, Vec2{static_cast<float>(c.side - 1), 2}}) {
            // Fractions must survive the conversion: a point at (1.25, 3.5) comes back as such and
            // is not rounded to a square. All three points fit even the smallest board, whose
            // indexes end at 6.
            const Vec2 back = scene.boardView->ConvertScreenPositionToIndex(ScreenOf(square));
            EXPECT_NEAR(back.x, square.x, 1e-3f);
            EXPECT_NEAR(back.y, square.y, 1e-3f);
        }
        // Each case starts its own scene, so the old view is destroyed and a frame is run before
        // the next one is built.
        engine::GameObject::Destroy(scene.viewObject);
        Frames(1);
    }
}

TEST_F(BoardViewTest, ACoinIsCollectedOnceByTheFirstTileLandingOnItsSquare) {
    StartPlanted();
    std::vector<Vec2> flownFrom;
    // Records only events that add one coin and name a source object. The position is read while
    // the event is raised, so the later checks do not need that object to exist still.
    resources->OnChangeResource +=
        [&flownFrom](const std::string& id, double value, engine::GameObject* source) {
            if (id == "coin" && value == 1 && source)
                flownFrom.push_back(source->Rect().WorldCenter());
        };
    // Reads the rewards afresh on each call, because the list shrinks when a coin is collected.
    auto coinSquares = [this] {
        std::vector<Int2> squares;
        for (RewardResourceView* coin : scene.boardView->Rewards())
            squares.push_back(coin->Index());
        return squares;
    };
    ASSERT_EQ(coinSquares(), (std::vector<Int2>{{2, 0}, {4, 2}}));
    for (RewardResourceView* coin : scene.boardView->Rewards()) {
        const Vec2 at = coin->Rect().WorldCenter();
        // A coin must sit at the centre of its square, the same point a dragged tile is sent to.
        const Vec2 square =
            ScreenOf({static_cast<float>(coin->Index().x), static_cast<float>(coin->Index().y)});
        EXPECT_NEAR(at.x, square.x, 0.01f);
        EXPECT_NEAR(at.y, square.y, 0.01f);
    }

    Drag(InTray(3), ScreenOf({2, 0}));
    Settle();
    EXPECT_EQ(coinSquares(), (std::vector<Int2>{{4, 2}}));
    // Looking up by name must give the remaining coin's object; a collected coin left under the
    // parent could be found here in its place.
    EXPECT_EQ(scene.boardView->CellsParent()->Find("Coin"), scene.boardView->Rewards()[0]->Owner());
    EXPECT_EQ(resources->GetResourceValue("coin"), 1);
    // The resource total and the module's own count must both rise by one.
    EXPECT_EQ(Game().GetGameModule<RewardResourceModule>()->Value(), 1);
    // Exactly one event also rules out the coin being announced a second time while the tile
    // settles.
    ASSERT_EQ(flownFrom.size(), 1u);
    EXPECT_NEAR(flownFrom[0].x, ScreenOf({2, 0}).x, 0.01f);
    EXPECT_NEAR(flownFrom[0].y, ScreenOf({2, 0}).y, 0.01f);

    // Another tile taking the square finds no coin there any more.
    Drag(InTray(5), ScreenOf({2, 0}));
    Settle();
    // The square is occupied by the 3 when the 5 is dropped on it; neither the total nor the coin
    // left on (4, 2) may change.
    EXPECT_EQ(resources->GetResourceValue("coin"), 1);
    EXPECT_EQ(coinSquares(), (std::vector<Int2>{{4, 2}}));
}

}  // namespace
}  // namespace morvik::mathcross::test_support
