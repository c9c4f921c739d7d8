/*
 * Plays a saved level through simulated finger drags and compares where the tiles end with
 * expected places. StartPlanted saves the level, builds the scene and continues the game; a drag
 * then goes from queued pointer events to the board and tray models, and Settle waits out the move
 * tweens before positions are read. ExpectViewsFollowModel then holds the views against the
 * models. Tests that loop over cases share one canvas and the progress of level 1, so each case
 * sets up its own level and removes its scene at the end.
 */
#include "mathcross/views/MathCrossGameView.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mathcross/views/ViewsTestSupport.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Int2;
using engine::Vec2;

// Where a tile ends: on a board square, or in the tray.
using Place = std::optional<Int2>;
constexpr std::nullopt_t TRAY = std::nullopt;

struct DragStep {
    int32_t value;  // the tile: the one on `from` when given, else the tray's first of value
    Place from;     // board square the tile is taken from
    Vec2 to;        // fractional model square where the finger lets go
};

class MathCrossGameViewTest : public MathCrossSceneTest {
protected:
    // Plays the steps in order, each on the board the last one left. Settling after each step
    // matters because the next press lands on the tile's current centre, which is still moving
    // during a tween. A failed ASSERT leaves Run but not the calling test.
    void Run(const std::vector<DragStep>& steps) {
        for (const DragStep& step : steps) {
            CellView* view = step.from ? OnSquare(*step.from) : InTray(step.value);
            ASSERT_NE(view, nullptr) << "no tile " << step.value;
            // Catches a step whose `from` square holds another tile than the table says; a tile
            // found through InTray matches by value already.
            ASSERT_EQ(view->Model()->Value, step.value);
            Drag(view, ScreenOf(step.to));
            Settle();
        }
    }

    // Every view held by exactly the container that holds its tile, and standing where that
    // container shows it: on its square, or on its tray place in the tray's order.
    void ExpectViewsFollowModel() {
        for (CellView* view : scene.view->AllCellsViews()) {
            const CellPtr& tile = view->Model();
            const bool onBoard = BoardModel().Contains(tile);
            // Both containers are asked, so a view held by two of them, or by neither, fails as
            // well.
            EXPECT_EQ(scene.boardView->Holds(view), onBoard) << tile->ValueString();
            EXPECT_EQ(scene.pocketView->Holds(view), !onBoard) << tile->ValueString();
            const Vec2 at = view->Rect().WorldCenter();
            if (onBoard) {
                const Vec2 square = ScreenOf({static_cast<float>(tile->CurrentIndex.x),
                                              static_cast<float>(tile->CurrentIndex.y)});
                EXPECT_NEAR(at.x, square.x, 0.01f) << tile->ValueString();
                EXPECT_NEAR(at.y, square.y, 0.01f) << tile->ValueString();
            }
        }
        const auto places = scene.pocketView->GridCells();
        const auto& tray = PocketModel().Cells();
        // Place k shows tray tile k, so the loop below indexes `places` by tray position and needs
        // at least as many places as tiles.
        ASSERT_LE(tray.size(), places.size());
        for (size_t k = 0; k < tray.size(); ++k) {
            CellView* view = scene.view->FindCellView(tray[k].get());
            ASSERT_NE(view, nullptr);
            const Vec2 at = view->Rect().WorldCenter();
            const Vec2 place = places[k]->Rect().WorldCenter();
            EXPECT_NEAR(at.x, place.x, 0.01f) << "tray place " << k;
            EXPECT_NEAR(at.y, place.y, 0.01f) << "tray place " << k;
        }
    }

    // The place of each movable tile, by value ("=" is SignEql).
    std::map<int32_t, Place> MovablePlaces() {
        // Keyed by value, so the movable tiles of a level must have different values. CrossLevel
        // has two "=" tiles, but the one on (4,3) is locked and skipped, which leaves the key to
        // the loose one.
        std::map<int32_t, Place> places;
        for (const CellPtr& tile : BoardModel().Cells())
            if (!tile->IsLocked) places[tile->Value] = tile->CurrentIndex;
        for (const CellPtr& tile : PocketModel().Cells()) places[tile->Value] = TRAY;
        return places;
    }
    std::vector<int32_t> TrayValues() {
        std::vector<int32_t> values;
        for (const CellPtr& tile : PocketModel().Cells()) values.push_back(tile->Value);
        return values;
    }
};

// Each case starts from CrossLevel, with (2,0), (3,0), (4,0) and (4,2) free, and checks the final
// places, the tray order and the views.
TEST_F(MathCrossGameViewTest, ReleasedTilesMoveOnTheBoardOrBackToTheTray) {
    struct Case {
        const char* what;
        std::vector<DragStep> steps;
        std::map<int32_t, Place> places;  // of 3, 5 and 1 ("=" stays in the tray throughout)
        std::vector<int32_t> tray;
    };
    // Expected squares follow from rounding halves to the even number. Dropped on the fixed + at
    // (1,0), the tile tries half a square right, x = 1.5, which rounds to 2, so it lands on (2,0).
    // Dropped on the fixed - at (4,1), row 0.5 rounds to 0 and row 1.5 to 2; both squares are
    // free, and the lower model row wins because it is tried first. At (0.5,0) the candidates
    // round to columns 0 and 1, both fixed.
    const Case cases[] = {
        {"a tray tile released on a free square takes it",
         {{3, TRAY, {2, 0}}},
         {{3, Int2{2, 0}}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 5}},
        {"a release off centre takes the nearest square",
         {{3, TRAY, {2.3f, -0.2f}}},
         {{3, Int2{2, 0}}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 5}},
        {"a release on a fixed tile takes the first free half-square neighbour",
         {{3, TRAY, {1, 0}}},
         {{3, Int2{2, 0}}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 5}},
        {"the neighbour above on screen is tried before the one below",
         {{3, TRAY, {4, 1}}},
         {{3, Int2{4, 0}}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 5}},
        {"a release exactly between two free squares takes the even one",
         {{3, TRAY, {2.5f, 0}}},
         {{3, Int2{2, 0}}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 5}},
        {"a release between fixed tiles with no free neighbour goes back to the tray",
         {{3, TRAY, {0.5f, 0}}},
         {{3, TRAY}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 3, 5}},
        {"a release outside the board goes back to the tray",
         {{3, TRAY, {-3, -3}}},
         {{3, TRAY}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 3, 5}},
        {"a board tile released outside the board goes to the tray",
         {{3, TRAY, {2, 0}}, {3, Int2{2, 0}, {-3, 8}}},
         {{3, TRAY}, {5, TRAY}, {1, TRAY}},
         {SignEql, 1, 3, 5}},
        {"a tray tile takes a placed tile's square; that tile goes back into the sorted tray",
         {{3, TRAY, {2, 0}}, {5, TRAY, {2, 0}}},
         {{3, TRAY}, {5, Int2{2, 0}}, {1, TRAY}},
         {SignEql, 1, 3}},
        {"a board tile released on another placed tile swaps with it",
         {{3, TRAY, {2, 0}}, {5, TRAY, {4, 0}}, {3, Int2{2, 0}, {4, 0}}},
         {{3, Int2{4, 0}}, {5, Int2{2, 0}}, {1, TRAY}},
         {SignEql, 1}},
        {"a board tile released on its own square stays",
         {{1, TRAY, {4, 2}}, {1, Int2{4, 2}, {4, 2}}},
         {{3, TRAY}, {5, TRAY}, {1, Int2{4, 2}}},
         {SignEql, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Planting again overwrites the progress of level 1, so moves of the previous case do not
        // carry over.
        StartPlanted();
        Run(c.steps);
        std::map<int32_t, Place> expected = c.places;
        // The table leaves "=" out, but whole maps are compared, so it has to be added; a missing
        // or surplus movable tile then fails too.
        expected[SignEql] = TRAY;
        EXPECT_EQ(MovablePlaces(), expected);
        EXPECT_EQ(TrayValues(), c.tray);
        ExpectViewsFollowModel();
        // The next case builds another scene on the same canvas. Left in place, this one would lie
        // under the same pointer positions.
        engine::GameObject::Destroy(scene.viewObject);
        Frames(1);
    }
}

// Each case drops the square that won the case before, so the next candidate in the order has to
// win; the diagonals are tested with the four straight neighbours fixed.
TEST_F(MathCrossGameViewTest, TheNineCandidatesAreTriedInTheirOrder) {
    // Released over a fixed tile or a hole, the tile tries the square under it, then half a
    // square down, up, left and right in model rows (down is up on screen), then the diagonals.
    struct Case {
        const char* what;
        std::vector<Int2> loose;  // the free squares; every other tile is fixed
        Vec2 at;
        Place lands;
    };
    // From the hole at (1,1), half steps give 0.5 and 1.5, which round to 0 and 2, so the
    // neighbours are reached. From (2,2) they give 1.5 and 2.5, which both round to 2, so all nine
    // candidates are (2,2) itself.
    const Case cases[] = {
        {"down first", {{1, 0}, {1, 2}, {0, 1}, {2, 1}}, {1, 1}, Int2{1, 0}},
        {"then up", {{1, 2}, {0, 1}, {2, 1}}, {1, 1}, Int2{1, 2}},
        {"then left", {{0, 1}, {2, 1}}, {1, 1}, Int2{0, 1}},
        {"then right", {{2, 1}}, {1, 1}, Int2{2, 1}},
        {"then up and right", {{2, 2}, {2, 0}, {0, 2}, {0, 0}}, {1, 1}, Int2{2, 2}},
        {"then down and right", {{2, 0}, {0, 2}, {0, 0}}, {1, 1}, Int2{2, 0}},
        {"then up and left", {{0, 2}, {0, 0}}, {1, 1}, Int2{0, 2}},
        {"then down and left", {{0, 0}}, {1, 1}, Int2{0, 0}},
        {"a hole among fixed tiles sends it back", {{4, 4}}, {1, 1}, TRAY},
        {"half a square from an even square rounds back to it, so free neighbours are not reached",
         {{2, 1}, {2, 3}, {1, 2}, {3, 2}},
         {2, 2},
         TRAY},
        {"a free square under the tile is taken first", {{0, 1}, {1, 0}}, {1.4f, 0.4f}, Int2{1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPlanted(GridLevel(c.loose));
        // Any loose tile would do, as landing does not depend on its value. The pointer is copied
        // because the tile leaves the tray's list when it lands.
        const CellPtr tile = PocketModel().Cells().front();
        Drag(scene.view->FindCellView(tile.get()), ScreenOf(c.at));
        Settle();
        // The index is read only for a tile on the board; for one in the tray it says nothing
        // about where the tile went.
        EXPECT_EQ(BoardModel().Contains(tile) ? Place(tile->CurrentIndex) : TRAY, c.lands);
        ExpectViewsFollowModel();
        engine::GameObject::Destroy(scene.viewObject);
        Frames(1);
    }
}

// The start data carries the difficulty Unknown, so the label "Susah" can only come from the save,
// as does the time: 75 s is 01:15.
TEST_F(MathCrossGameViewTest, ContinuedLevelStandsInPlaceWithItsLabels) {
    LevelSaveModel level = CrossLevel();
    level.Seconds = 75;
    level.Difficult = LevelDifficult::Susah;
    StartPlanted(level);
    EXPECT_EQ(scene.difficultLabel->text, "Susah");
    EXPECT_EQ(scene.timerLabel->text, "01:15");
    // Five fixed tiles and four in the tray.
    EXPECT_EQ(scene.view->AllCellsViews().size(), 9u);
    ExpectViewsFollowModel();
    // A touchable is what makes a tile draggable, so the movable tiles have one and the locked
    // ones do not.
    for (CellView* view : scene.view->AllCellsViews())
        EXPECT_EQ(view->GetTouchable() != nullptr, !view->Model()->IsLocked)
            << view->Model()->ValueString();
    // Model row 0 is the top row: the horizontal equation stands above the vertical one's foot.
    EXPECT_GT(OnSquare({0, 0})->Rect().WorldCenter().y, OnSquare({4, 4})->Rect().WorldCenter().y);
    EXPECT_LT(OnSquare({0, 0})->Rect().WorldCenter().x, OnSquare({4, 4})->Rect().WorldCenter().x);
}

// The first three moves complete 2 + 3 = 5, but 5 - 1 = 4 still lacks its 1, so no state change
// may be heard until the fourth move.
TEST_F(MathCrossGameViewTest, SolvingTheLastEquationWinsThroughTheScene) {
    StartPlanted();
    std::vector<GameStateType> heard;
    scene.view->OnChangeGameState +=
        [&heard](GameStateType state, GameEndReasonType) { heard.push_back(state); };
    Run({{3, TRAY, {2, 0}}, {SignEql, TRAY, {3, 0}}, {5, TRAY, {4, 0}}});
    EXPECT_TRUE(heard.empty());
    Run({{1, TRAY, {4, 2}}});
    // The whole list is compared, so a second Win or a state in between would fail.
    EXPECT_EQ(heard, std::vector<GameStateType>{GameStateType::Win});
    EXPECT_EQ(scene.view->GameState(), GameStateType::Win);
    EXPECT_TRUE(progress->IsExistProgress(1, LevelProgressType::Done));
    ExpectViewsFollowModel();
}

// Nothing is planted here: the level is a fresh one, and its tiles are not known, so the checks
// ask for an empty tray and a complete board instead of given squares.
TEST_F(MathCrossGameViewTest, AllCellsToBoardFillsAFreshLevelAndTheWinReachesTheScene) {
    struct Case {
        const char* what;
        bool allCellsToBoard;
        bool won;
    };
    for (const Case& c : {Case{"with the key", true, true}, Case{"without it", false, false}}) {
        SCOPED_TRACE(c.what);
        // The winning case leaves level 1 marked Done, which would spoil the second case's start
        // and its last progress check.
        progress->ResetProgress(1);
        std::vector<GameStateType> heard;
        scene = BuildGameScene(canvas);
        // Subscribed before the start data arrives, because with the key the game is won while it
        // starts; StartScene would leave no gap for this.
        scene.view->OnChangeGameState +=
            [&heard](GameStateType state, GameEndReasonType) { heard.push_back(state); };
        Frames(1);
        Deliver(scene, Custom(LevelDifficult::Senang, c.allCellsToBoard));
        Frames(1);
        EXPECT_EQ(PocketModel().Cells().empty(), c.won);
        EXPECT_EQ(BoardModel().IsComplete(), c.won);
        EXPECT_EQ(heard.size(), c.won ? 1u : 0u);
        EXPECT_EQ(scene.view->GameState(), c.won ? GameStateType::Win : GameStateType::Play);
        EXPECT_EQ(progress->IsExistProgress(1, LevelProgressType::Done), c.won);
        Settle();
        ExpectViewsFollowModel();
        engine::GameObject::Destroy(scene.viewObject);
        Frames(1);
    }
}

TEST_F(MathCrossGameViewTest, ATileTheLampLocksCanNoLongerBeDragged) {
    StartPlanted();
    // Leaves the 3 as the last tray tile and (2,0) as the last free square, so the lamp has one
    // possible move.
    Run({{SignEql, TRAY, {3, 0}}, {5, TRAY, {4, 0}}, {1, TRAY, {4, 2}}});
    CellView* three = InTray(3);
    ASSERT_NE(three, nullptr);
    // The lamp places the only tray tile while the finger holds it over the tray.
    Press(three);
    const Vec2 held = ScreenOf({-2, 6});
    MoveTo(held);
    EXPECT_TRUE(Game().UseHint("LampHint"));
    // Checked before another frame runs: the hint has to take the touchable away at once, while
    // the finger is still down.
    EXPECT_EQ(three->GetTouchable(), nullptr);
    Frames(5, FRAME);
    // A movable tile released here, off the board, would go to the tray; the locked one has to
    // stay on (2,0).
    Release(held);
    Settle();
    EXPECT_TRUE(three->Model()->IsLocked);
    EXPECT_EQ(three->Model()->CurrentIndex, (Int2{2, 0}));
    // Looks for the component itself, since a cleared pointer in the view would not show that it
    // is gone from the object.
    EXPECT_EQ(three->Owner()->GetComponent<framework::Touchable>(), nullptr);
    ExpectViewsFollowModel();

    // Pressing and moving it later moves nothing.
    Drag(three, ScreenOf({0, 4}));
    Settle();
    EXPECT_EQ(three->Model()->CurrentIndex, (Int2{2, 0}));
    ExpectViewsFollowModel();
}

}  // namespace
}  // namespace morvik::mathcross::test_support
