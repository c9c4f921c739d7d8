// Ground for the math-cross view tests: services (frame driver, resources with coins, level
// progress in the test's own app folder), an event system, the game scene of GameSceneBuilder.h,
// a planted level that the game continues, and pointer drags of tile views found through the
// object tree, as a pupil's finger makes them.
//
// The planted level, in model squares (row 0 is the top row on screen):
//     (0,0) 2  (1,0) +  (2,0) 3  (3,0) =  (4,0) 5          2 + 3 = 5
//                                          (4,1) -
//                                          (4,2) 1          5 - 1 = 4, top to bottom
//                                          (4,3) =
//                                          (4,4) 4
// The 2, +, -, second = and 4 are fixed on the board; the first = and the 3, 5 and 1 lie in the
// tray, sorted "=", 1, 3, 5. Coins lie on (2,0) and (4,2).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/core/Input.h"
#include "mathcross/game/LevelSaveModel.h"
#include "mathcross/views/GameSceneBuilder.h"
#include "menus/MenusTestSupport.h"
#include "services/LevelsProgressService.h"

namespace morvik::mathcross::test_support {

inline constexpr float FRAME = 1.0f / 60.0f;
// Frames after which every move tween has ended (the longest is 0.3 s).
inline constexpr int SETTLE_FRAMES = 30;

inline LevelSaveModel CrossLevel(int32_t pocketSize = 4) {
    using engine::Int2;
    LevelSaveModel level;
    level.BoardSize = {5, 5};
    level.PocketSize = pocketSize;
    level.Difficult = LevelDifficult::Senang;
    level.GridIndexes = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    level.RewardsIndexes = {{2, 0}, {4, 2}};
    level.BoardCells = {Tile(2, {0, 0}, true), Tile(SignAdd, {1, 0}, true),
                        Tile(SignSub, {4, 1}, true), Tile(SignEql, {4, 3}, true),
                        Tile(4, {4, 4}, true)};
    level.PocketCells = {Tile(SignEql, {3, 0}), Tile(1, {4, 2}), Tile(3, {2, 0}), Tile(5, {4, 0})};
    return level;
}

// A 5 × 5 level of six equations (rows 0, 2, 4 and columns 0, 2, 4):
//     1 + 2 = 3
//     +   x   +
//     1 + 2 = 3
//     =   =   =
//     2 + 4 = 6
// Every tile is fixed on the board except those of the `loose` squares, which lie in the tray.
inline LevelSaveModel GridLevel(const std::vector<engine::Int2>& loose) {
    const int32_t values[5][5] = {{1, SignAdd, 2, SignEql, 3},
                                  {SignAdd, 0, SignMul, 0, SignAdd},
                                  {1, SignAdd, 2, SignEql, 3},
                                  {SignEql, 0, SignEql, 0, SignEql},
                                  {2, SignAdd, 4, SignEql, 6}};
    LevelSaveModel level;
    level.BoardSize = {5, 5};
    level.PocketSize = static_cast<int32_t>(loose.size());
    level.Difficult = LevelDifficult::Pakar;
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            if (values[y][x] == 0) continue;
            const engine::Int2 square{x, y};
            level.GridIndexes.push_back(square);
            const bool isLoose = std::find(loose.begin(), loose.end(), square) != loose.end();
            (isLoose ? level.PocketCells : level.BoardCells)
                .push_back(Tile(values[y][x], square, !isLoose));
        }
    }
    return level;
}

class MathCrossSceneTest : public testing_support::MenusTest {
protected:
    MathCrossSceneTest() {
        engine.SetScreenSize(SCREEN);
        Make("EventSystem")->AddComponent<engine::EventSystem>();
        progress = MakeService<LevelsProgressService>("LevelsProgressService");
        StartService(progress);
        StartResources(0);
    }

    void Plant(const LevelSaveModel& level) {
        progress->SetProgress(1, level.ToText(), LevelProgressType::Started);
    }

    // Builds the scene and hands it its start data; the views stand in place afterwards.
    void StartScene(const ParamTablePtr& custom, const SceneLayout& layout = {}) {
        scene = BuildGameScene(canvas, layout);
        Frames(1);
        Deliver(scene, custom);
        Frames(1);
    }
    // Continues the planted level.
    void StartPlanted(const LevelSaveModel& level = CrossLevel(), const SceneLayout& layout = {}) {
        Plant(level);
        StartScene(Custom(LevelDifficult::Unknown), layout);
        EXPECT_FALSE(log.Has(engine::LogLevel::Error, "cannot be continued"))
            << "the planted level is not a consistent saved game";
    }

    MathCrossGame& Game() const { return *scene.view->MathCross(); }
    Board& BoardModel() const { return *scene.view->GetBoard(); }
    Pocket& PocketModel() const { return *scene.view->GetPocket(); }

    // The view of the tile standing on `square`, or of the first tray tile of `value`.
    CellView* OnSquare(engine::Int2 square) const {
        for (CellView* view : scene.view->AllCellsViews())
            if (scene.boardView->Holds(view) && view->Model()->CurrentIndex == square) return view;
        return nullptr;
    }
    CellView* InTray(int32_t value) const {
        for (CellView* view : scene.view->AllCellsViews())
            if (scene.pocketView->Holds(view) && view->Model()->Value == value) return view;
        return nullptr;
    }

    engine::Vec2 ScreenOf(engine::Vec2 square) const {
        return ScreenOfSquare(*scene.boardView, BoardModel().Size(), square);
    }

    // Presses `view`, moves the finger to `to`, holds until the tile is there and lets go.
    void Drag(CellView* view, engine::Vec2 to) {
        ASSERT_NE(view, nullptr);
        Press(view);
        MoveTo(to);
        Release(to);
    }
    void Press(CellView* view) {
        engine::Input::QueuePointer({0, engine::PointerPhase::Down, view->Rect().WorldCenter()});
        Frames(1, FRAME);
    }
    void MoveTo(engine::Vec2 to) {
        engine::Input::QueuePointer({0, engine::PointerPhase::Move, to});
        Frames(20, FRAME);
    }
    void Release(engine::Vec2 at) {
        engine::Input::QueuePointer({0, engine::PointerPhase::Up, at});
        Frames(1, FRAME);
    }
    void Settle() { Frames(SETTLE_FRAMES, FRAME); }

    LevelsProgressService* progress = nullptr;
    GameScene scene;
};

}  // namespace morvik::mathcross::test_support
