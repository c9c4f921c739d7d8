// The math-cross puzzle end to end, as a pupil plays it: through the lobby and the menus, drags of
// real pointer input, the lamp, pause, quitting and continuing, winning and claiming, and the
// daily wheel. Each test starts from a fresh install with a fixed seed.
#include <gtest/gtest.h>

#include <set>

#include "app/AppFixture.h"
#include "app/Pupil.h"
#include "frame/InjectService.h"
#include "game/GameTimer.h"
#include "mathcross/game/MathCrossGame.h"
#include "mathcross/views/CellView.h"
#include "mathcross/views/MathCrossGameView.h"
#include "menus/Spin.h"
#include "engine/audio/Audio.h"
#include "services/ResourcesService.h"

namespace {

using ceria::app::DragCommand;
using ceria::app::FindGameView;
using ceria::app::PlanNextSolvingDrag;
using ceria::app::SquareCentre;
using engine::Vec2;
namespace mc = morvik::mathcross;

constexpr const char* MAIN_MENU = "MenuCanvas/Menus/MainMenu/Buttons/";
constexpr const char* DIFFICULTY = "MenuCanvas/Menus/SelectDifficultMenu/Popup/";

class MathCrossFlowTest : public testing_support::AppTest {
protected:
    void OpenMathCrossMenu() {
        Run("wait 3\npress Lobby/Hub/MathCrossButton\nwait 1.5\nexpect-scene MathCrossMenu");
    }
    void StartNewGame(const std::string& difficulty) {
        OpenMathCrossMenu();
        Run(std::string("press ") + MAIN_MENU + "PlayButton\nwait 0.5\npress " + DIFFICULTY +
            difficulty + "Button\nwait 1.5\nexpect-scene MathCrossGame");
        ASSERT_NE(FindGameView(), nullptr);
    }
    mc::MathCrossGameView& View() { return *FindGameView(); }
    mc::Board& Board() { return *View().GetBoard(); }
    mc::Pocket& Pocket() { return *View().GetPocket(); }
    void Drag(Vec2 from, Vec2 to) { Run(DragCommand(*driver, from, to) + "\nwait 0.5"); }
    // Drags `tile` so that it lands with its centre on `target` (screen pixels).
    void DropTile(const mc::CellPtr& tile, Vec2 target) {
        auto plan = ceria::app::PlanDrag(View().FindCellView(tile.get()), target);
        ASSERT_TRUE(plan);
        Drag(plan->from, plan->to);
    }
    // The first tray tile, dropped on its own square.
    void SolveOne() {
        auto plan = PlanNextSolvingDrag();
        ASSERT_TRUE(plan);
        Drag(plan->from, plan->to);
    }
    double Coins() {
        return morvik::InjectService::Get<morvik::ResourcesService>()->GetResourceValue("coin");
    }
    int TimerSeconds() {
        return View().Game()->GetGameModule<morvik::GameTimer>()->Seconds();
    }
};

TEST_F(MathCrossFlowTest, EveryDifficultyStartsANewGame) {
    for (const char* difficulty : {"Senang", "Sederhana", "Susah", "Pakar"}) {
        StartNewGame(difficulty);
        EXPECT_GT(Board().GridIndexes().size(), 4u) << difficulty;
        EXPECT_FALSE(Pocket().Cells().empty()) << difficulty;
        Run(std::string("expect-text GameCanvas/Game/Difficult ") + difficulty);
        Run("press GameCanvas/Menus/GameMenu/PauseButton\nwait 0.5\npress "
            "GameCanvas/Menus/PauseMenu/Panel/MenuButton\nwait 1.5\nexpect-scene MathCrossMenu");
        RestartApp();
    }
}

TEST_F(MathCrossFlowTest, DropsOnFreeSquaresFixedTilesAndOutside) {
    StartNewGame("Senang");
    // On its own free square: the tile leaves the tray for the board.
    auto plan = PlanNextSolvingDrag();
    ASSERT_TRUE(plan);
    mc::CellPtr first = Pocket().Cells().front();
    Drag(plan->from, plan->to);
    EXPECT_FALSE(Pocket().Contains(first));
    EXPECT_EQ(first->CurrentIndex, first->CorrectIndex);

    // On a fixed tile's square: a free neighbour takes it, or the tray does; never the fixed tile.
    mc::CellPtr fixed;
    for (const mc::CellPtr& tile : Board().Cells())
        if (tile->IsLocked) fixed = tile;
    ASSERT_TRUE(fixed);
    mc::CellPtr second = Pocket().Cells().front();
    DropTile(second, *SquareCentre(fixed->CurrentIndex));
    EXPECT_TRUE(Board().Contains(fixed));
    for (const mc::CellPtr& tile : Board().Cells())
        if (tile != fixed) {
            EXPECT_NE(tile->CurrentIndex, fixed->CurrentIndex);
        }
    EXPECT_TRUE(Pocket().Contains(second) || second->CurrentIndex != fixed->CurrentIndex);

    // Outside the board: back to the tray, even from the board.
    DropTile(first, {540, 1880});
    EXPECT_TRUE(Pocket().Contains(first));
}

TEST_F(MathCrossFlowTest, SwapOnTheBoardSendsThePlacedTileToTheTray) {
    StartNewGame("Senang");
    mc::CellPtr a = Pocket().Cells().front();
    SolveOne();
    ASSERT_FALSE(Pocket().Contains(a));
    mc::CellPtr b = Pocket().Cells().front();
    DropTile(b, *SquareCentre(a->CurrentIndex));
    EXPECT_FALSE(Pocket().Contains(b));
    EXPECT_TRUE(Pocket().Contains(a));
    // The tray stays sorted after the re-pack.
    const auto& tray = Pocket().Cells();
    for (size_t i = 1; i < tray.size(); ++i) EXPECT_LE(tray[i - 1]->Value, tray[i]->Value);
}

TEST_F(MathCrossFlowTest, MovesAndTheWinAreHeard) {
    StartNewGame("Senang");
    std::set<std::string> heard;
    auto listen = [&] {
        for (engine::Scene* scene : engine->Scenes().AllScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>())
                    if (source->IsPlaying() && source->clip) heard.insert(source->clip->name);
    };
    for (int moves = 0; moves < 100 && PlanNextSolvingDrag(); ++moves) {
        auto plan = PlanNextSolvingDrag();
        Run(DragCommand(*driver, plan->from, plan->to) + "\nframes 2");
        listen();
        Run("wait 0.4");
    }
    EXPECT_TRUE(heard.count("correct") || heard.count("swap"));
    EXPECT_TRUE(heard.count("win"));
}

TEST_F(MathCrossFlowTest, LampPlacesALockedTile) {
    StartNewGame("Senang");
    // The pupil owns two lamps from the start, so the lamp is paid without coins.
    size_t before = Pocket().Cells().size();
    Run("press GameCanvas/Game/Hints/HintButton\nwait 0.6");
    EXPECT_EQ(Pocket().Cells().size(), before - 1);
    int locked = 0;
    for (const mc::CellPtr& tile : Board().Cells())
        if (tile->IsLocked && tile->IsCorrect()) ++locked;
    EXPECT_GT(locked, 0);
}

TEST_F(MathCrossFlowTest, PauseStopsTheTimerAndResumeGoesOn) {
    StartNewGame("Senang");
    Run("wait 2");
    int running = TimerSeconds();
    EXPECT_GE(running, 1);
    Run("press GameCanvas/Menus/GameMenu/PauseButton\nwait 3");
    int paused = TimerSeconds();
    EXPECT_LE(paused, running + 1);
    Run("wait 2");
    EXPECT_EQ(TimerSeconds(), paused);
    Run("press GameCanvas/Menus/PauseMenu/Panel/ResumeButton\nwait 2.5");
    EXPECT_GE(TimerSeconds(), paused + 2);
}

TEST_F(MathCrossFlowTest, QuitAndContinueRestoresTheGame) {
    StartNewGame("Sederhana");
    SolveOne();
    Run("wait 3");
    auto boardOf = [](mc::Board& board) {
        std::vector<std::tuple<int, int, int, bool>> tiles;
        for (const mc::CellPtr& t : board.Cells())
            tiles.emplace_back(t->CurrentIndex.x, t->CurrentIndex.y, t->Value, t->IsLocked);
        std::sort(tiles.begin(), tiles.end());
        return tiles;
    };
    auto trayOf = [](mc::Pocket& pocket) {
        std::vector<int> values;
        for (const mc::CellPtr& t : pocket.Cells()) values.push_back(t->Value);
        return values;
    };
    auto board = boardOf(Board());
    auto tray = trayOf(Pocket());
    auto rewards = Board().RewardsIndexes();
    int seconds = TimerSeconds();
    double coins = Coins();

    RestartApp();  // the app quits: the game is saved on quit
    OpenMathCrossMenu();
    Run(std::string("expect-active ") + MAIN_MENU + "ContinueButton\npress " + MAIN_MENU +
        "ContinueButton\nwait 1.5\nexpect-scene MathCrossGame");
    EXPECT_EQ(boardOf(Board()), board);
    EXPECT_EQ(trayOf(Pocket()), tray);
    EXPECT_EQ(Board().RewardsIndexes(), rewards);
    EXPECT_GE(TimerSeconds(), seconds);
    EXPECT_LE(TimerSeconds(), seconds + 2);
    EXPECT_EQ(Coins(), coins);
    Run("expect-text GameCanvas/Game/Difficult Sederhana");
}

TEST_F(MathCrossFlowTest, WinningOpensTheWinMenuAndThePlainClaimReturns) {
    StartNewGame("Senang");
    size_t rewards = Board().RewardsIndexes().size();
    for (int moves = 0; moves < 100 && PlanNextSolvingDrag(); ++moves) SolveOne();
    ASSERT_TRUE(Board().IsComplete());
    Run("wait 1.5\nexpect-active GameCanvas/Menus/WinMenu");
    // Every coin marker lay on a tray tile's square, so all were collected on the way.
    EXPECT_EQ(Coins(), static_cast<double>(rewards));
    Run("expect-text GameCanvas/Menus/WinMenu/Panel/Coins/Text " + std::to_string(rewards));
    Run("press GameCanvas/Menus/WinMenu/Panel/ClaimButton\nwait 1.5\nexpect-scene MathCrossMenu");
    EXPECT_EQ(Coins(), static_cast<double>(rewards));
    // The finished game is no longer offered to continue.
    EXPECT_EQ(driver->RunText(std::string("expect-active ") + MAIN_MENU + "ContinueButton"), 1);
}

TEST_F(MathCrossFlowTest, MultipliedClaimWithoutAnAdShowsTheMessageOverTheWinMenu) {
    StartNewGame("Senang");
    for (int moves = 0; moves < 100 && PlanNextSolvingDrag(); ++moves) SolveOne();
    Run("wait 1.5\npress GameCanvas/Menus/WinMenu/Panel/ClaimXButton\nwait 0.5");
    Run("expect-text GameCanvas/Menus/TextMessageMenu/Panel/Message "
        "\"Iklan tidak sedia untuk ditonton\"");
    Run("expect-active GameCanvas/Menus/WinMenu\nexpect-scene MathCrossGame");
}

TEST_F(MathCrossFlowTest, DailySpinOnceThenTheMessage) {
    OpenMathCrossMenu();
    Run(std::string("press ") + MAIN_MENU + "SpinButton\nwait 0.5\n"
        "press MenuCanvas/Menus/SpinMenu/Panel/SpinButton\nwait 12");
    double won = Coins();
    EXPECT_GE(won, 5);
    Run("press MenuCanvas/Menus/SpinMenu/Panel/SpinButton\nwait 1");
    Run("expect-text MenuCanvas/Menus/TextMessageMenu/Panel/Message "
        "\"Putaran tidak lagi tersedia hari ini\"");
    EXPECT_EQ(Coins(), won);
}

}  // namespace

namespace {

class LaunchTimingTest : public testing_support::AppTest {};

TEST_F(LaunchTimingTest, TheBoardAppearsRightAfterTheDesignedFadeOut) {
    Run("wait 3\npress Lobby/Hub/MathCrossButton\nwait 1.5\npress "
        "MenuCanvas/Menus/MainMenu/Buttons/PlayButton\nwait 0.5");
    Run("press MenuCanvas/Menus/SelectDifficultMenu/Popup/PakarButton");
    // The loader fades out for 0.2 s and waits 0.2 s before it swaps the scenes: 24 frames at
    // 60 per second. The board must be there within a few frames after that, not later.
    int frames = 0;
    while (!FindGameView() || !FindGameView()->GetBoard()) {
        Run("frames 1");
        ASSERT_LT(++frames, 60) << "no board after a second";
    }
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 24 + 5);
}

}  // namespace
