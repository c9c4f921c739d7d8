// The math-cross puzzle end to end, as a pupil plays it: through the lobby and the menus, drags of
// real pointer input, the lamp, pause, quitting and continuing, winning and claiming, and the
// daily wheel. Each test starts from a fresh install with a fixed seed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/AppFixture.h"
#include "app/Pupil.h"
#include "engine/core/Format.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Settings.h"
#include "frame/SaveHelper.h"
#include "mathcross/game/LevelSaveModel.h"
#include "services/LevelsProgressService.h"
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
        Run(std::string("press ") + MAIN_MENU + "PlayButton\nwait 0.5");
        // With a saved game in progress the pupil is asked first, and says yes.
        engine::GameObject* confirm = Find("MenuCanvas/Menus/ConfirmMenu");
        if (confirm && confirm->ActiveInHierarchy())
            Run("press MenuCanvas/Menus/ConfirmMenu/Panel/YesButton\nwait 0.5");
        Run(std::string("press ") + DIFFICULTY + difficulty +
            "Button\nwait 1.5\nexpect-scene MathCrossGame");
        ASSERT_NE(FindGameView(), nullptr);
    }
    mc::MathCrossGameView& View() { return *FindGameView(); }
    mc::Board& Board() { return *View().GetBoard(); }
    mc::Pocket& Pocket() { return *View().GetPocket(); }
    void Drag(const ceria::app::PlannedDrag& plan) {
        Run(DragCommand(*driver, plan) + "\nwait 0.5");
    }
    // Drags `tile` so that it lands with its centre on `target` (screen pixels).
    void DropTile(const mc::CellPtr& tile, Vec2 target) {
        auto plan = ceria::app::PlanDrag(View().FindCellView(tile.get()), target);
        ASSERT_TRUE(plan);
        Drag(*plan);
    }
    // The first tray tile, dropped on its own square.
    void SolveOne() {
        auto plan = PlanNextSolvingDrag();
        ASSERT_TRUE(plan);
        Drag(*plan);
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

// The readable colours are the pupil's choice in the settings menu: kept in the settings store,
// so the next game and the next start show them, and switched off the same way.
TEST_F(MathCrossFlowTest, TheReadableColoursSwitchRepaintsTheTiles) {
    OpenMathCrossMenu();
    const std::string settings = "MenuCanvas/Menus/SettingsMenu/Panel/";
    Run("press MenuCanvas/TopBar/SettingsButton\nwait 0.6\nexpect-active " + settings +
        "ReadableColorsSwitch/Off\npress " + settings + "ReadableColorsSwitch\nwait 0.2\n"
        "expect-active " + settings + "ReadableColorsSwitch/On");
    EXPECT_EQ(engine::Settings::GetInt("ReadableColors", 0), 1);
    Run("press " + settings + "CloseButton\nwait 0.5");
    Run(std::string("press ") + MAIN_MENU + "PlayButton\nwait 0.5\npress " + DIFFICULTY +
        "SenangButton\nwait 1.5\nexpect-scene MathCrossGame");
    const mc::CellView::TilePalette& readable = mc::CellView::ReadablePalette;
    auto background = [&](const mc::CellPtr& tile) {
        return View().FindCellView(tile.get())->_bgImage->color;
    };
    EXPECT_EQ(background(Pocket().Cells().front()), readable.InTray.Background);
    for (const mc::CellPtr& tile : Board().Cells())
        EXPECT_EQ(background(tile), tile->IsCorrect() ? readable.LockedCorrect.Background
                                                      : readable.LockedUncorrect.Background);
    // Switched off from the pause menu, the tiles of the running game take the standard colours.
    const std::string pause = "GameCanvas/Menus/PauseMenu/Panel/";
    Run("press GameCanvas/Menus/GameMenu/PauseButton\nwait 0.5\npress " + pause +
        "SettingsButton\nwait 0.6\npress GameCanvas/Menus/SettingsMenu/Panel/"
        "ReadableColorsSwitch\nwait 0.2");
    EXPECT_EQ(background(Pocket().Cells().front()), mc::CellView::StandardPalette.InTray.Background);
}

TEST_F(MathCrossFlowTest, DropsOnFreeSquaresFixedTilesAndOutside) {
    StartNewGame("Senang");
    // On its own free square: the tile leaves the tray for the board.
    auto plan = PlanNextSolvingDrag();
    ASSERT_TRUE(plan);
    mc::CellPtr first = Pocket().Cells().front();
    Drag(*plan);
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

// A finger would hide the tile it drags, so the tile rides above it; a mouse hides nothing, so
// the tile stays under it and lands on the square the pupil points at.
TEST_F(MathCrossFlowTest, TheMouseDropsWhereItPointsAndAFingerLiftsTheTile) {
    StartNewGame("Senang");
    auto* controller = View()._touchableController.Get();
    ASSERT_NE(controller, nullptr);
    // Where the dragged tile was, relative to where the pointer went, in the last frame of the
    // drag before the release.
    Vec2 lastOffset{0, 0};
    Vec2 pointerEnd{0, 0};
    driver->SetFrameHook([&] {
        if (auto* dragged = controller->CurrentTouchable())
            lastOffset = dragged->Owner()->Rect().WorldCenter() - pointerEnd;
    });
    auto dragStraight = [&](const mc::CellPtr& tile, ceria::app::Hand hand) {
        const Vec2 square = *SquareCentre(tile->CorrectIndex);
        pointerEnd = square;
        Drag({View().FindCellView(tile.get())->Rect().WorldCenter(), square, hand});
    };

    mc::CellPtr byMouse = Pocket().Cells().front();
    dragStraight(byMouse, ceria::app::Hand::Mouse);
    EXPECT_NEAR(lastOffset.x, 0, 1);
    EXPECT_NEAR(lastOffset.y, 0, 1);
    EXPECT_FALSE(Pocket().Contains(byMouse));
    EXPECT_EQ(byMouse->CurrentIndex, byMouse->CorrectIndex);

    // The same straight drag with a finger: the tile rides the lift above it, a good part of a
    // square (where it then drops depends on the squares around).
    mc::CellPtr byFinger = Pocket().Cells().front();
    const float square = View().FindCellView(byFinger.get())->Rect().Size().y *
                         View().FindCellView(byFinger.get())->Rect().LocalToWorld().d;
    dragStraight(byFinger, ceria::app::Hand::Finger);
    EXPECT_NEAR(lastOffset.x, 0, 1);
    EXPECT_GT(lastOffset.y, square * 0.5f);
    // Planned for the lift, the finger's drop lands on the square.
    DropTile(byFinger, *SquareCentre(byFinger->CorrectIndex));
    EXPECT_EQ(byFinger->CurrentIndex, byFinger->CorrectIndex);
    EXPECT_FALSE(Pocket().Contains(byFinger));
    driver->SetFrameHook({});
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
        Run(DragCommand(*driver, *plan) + "\nframes 2");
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

// Leaving through the pause menu keeps the time played: the file holds it a moment later, before
// the app pauses or quits.
TEST_F(MathCrossFlowTest, LeavingThroughThePauseMenuSavesTheTimer) {
    StartNewGame("Senang");
    Run("wait 4.2\npress GameCanvas/Menus/GameMenu/PauseButton\nwait 0.5\npress "
        "GameCanvas/Menus/PauseMenu/Panel/MenuButton\nwait 1.5\nexpect-scene MathCrossMenu");
    auto file = morvik::SaveHelper::LoadJson<morvik::LevelsProgressData>("LevelsProgressData.json");
    ASSERT_TRUE(file && !file->Levels.empty());
    auto saved = mc::LevelSaveModel::FromText(file->Levels.front()->CustomData().value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->Seconds, 4);
    EXPECT_LE(saved->Seconds, 6);
}

// Files that could not be restored are told to the pupil in Malay, on the first screen that can
// say it: the coins in the lobby, where start-up ends, an unwinnable saved game when it is
// continued.
TEST_F(MathCrossFlowTest, ThePupilIsToldWhatCouldNotBeRestored) {
    StartNewGame("Senang");
    // The first pupil's folder, where the one pupil of this device keeps their files.
    const std::string folder = engine::AppFiles::SharedFilePath("pupils/p1/");
    RestartApp([&] {
        for (const char* name : {"ResourcesSave.dat", "ResourcesSave.dat.prev"})
            std::ofstream(folder + name) << "damaged";
    });
    Run("wait 3\nexpect-scene QM_StartMenu");
    EXPECT_TRUE(OnScreen("Lobby/Notices/Panel/Card"));
    Run("expect-text Lobby/Notices/Panel/Card/Message \"Syiling anda tidak dapat dipulihkan.\"\n"
        "press Lobby/Notices/Panel/Card/OkButton\nframes 2");
    OpenMathCrossMenu();
    EXPECT_FALSE(OnScreen("MenuCanvas/Menus/TextMessageMenu/Panel")) << "told once";

    // The saved game's numbers edited so that its equations can no longer hold.
    RestartApp([&] {
        auto file = morvik::SaveHelper::LoadJson<morvik::LevelsProgressData>(
            "pupils/p1/LevelsProgressData.json");
        ASSERT_TRUE(file && !file->Levels.empty());
        auto saved = mc::LevelSaveModel::FromText(*file->Levels.front()->CustomData());
        ASSERT_TRUE(saved);
        for (const mc::CellPtr& tile : saved->BoardCells)
            if (tile->IsNumber()) tile->Value += 1;
        file->Levels.front()->SetCustomStr(saved->ToText());
        ASSERT_TRUE(morvik::SaveHelper::SaveJson(*file, "pupils/p1/LevelsProgressData.json", true));
    });
    OpenMathCrossMenu();
    Run(std::string("press ") + MAIN_MENU + "ContinueButton\nwait 1.5\nexpect-scene MathCrossGame");
    const std::string gameMessage = "GameCanvas/Menus/TextMessageMenu/Panel";
    EXPECT_TRUE(OnScreen(gameMessage));
    Run("expect-text " + gameMessage + "/Message \"Permainan yang disimpan tidak dapat dipulihkan.\"");
}

// "Main" with a saved game asks before the saved game is dropped; "Tidak" keeps it.
TEST_F(MathCrossFlowTest, ANewGameAsksBeforeTheSavedGameIsDropped) {
    StartNewGame("Susah");
    SolveOne();
    Run("press GameCanvas/Menus/GameMenu/PauseButton\nwait 0.5\npress "
        "GameCanvas/Menus/PauseMenu/Panel/MenuButton\nwait 1.5\nexpect-scene MathCrossMenu");
    const std::string confirm = "MenuCanvas/Menus/ConfirmMenu/Panel";
    Run(std::string("press ") + MAIN_MENU + "PlayButton\nwait 0.5");
    EXPECT_TRUE(OnScreen(confirm));
    Run("expect-text " + confirm +
        "/Question \"Mula permainan baru? Permainan yang disimpan akan hilang.\"");
    EXPECT_FALSE(Find("MenuCanvas/Menus/SelectDifficultMenu")) << "asked only after the choice";
    Run("press " + confirm + "/NoButton\nwait 0.5");
    EXPECT_FALSE(Find("MenuCanvas/Menus/ConfirmMenu")->ActiveInHierarchy());
    Run(std::string("expect-active ") + MAIN_MENU + "ContinueButton");

    Run(std::string("press ") + MAIN_MENU + "PlayButton\nwait 0.5\npress " + confirm +
        "/YesButton\nwait 0.5");
    EXPECT_TRUE(OnScreen("MenuCanvas/Menus/SelectDifficultMenu/Popup"));
    Run(std::string("press ") + DIFFICULTY + "SenangButton\nwait 1.5\nexpect-scene MathCrossGame");
    Run("expect-text GameCanvas/Game/Difficult Senang");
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

#ifdef MV_ADS
TEST_F(MathCrossFlowTest, MultipliedClaimWithoutAnAdShowsTheMessageOverTheWinMenu) {
    StartNewGame("Senang");
    for (int moves = 0; moves < 100 && PlanNextSolvingDrag(); ++moves) SolveOne();
    Run("wait 1.5\npress GameCanvas/Menus/WinMenu/Panel/ClaimXButton\nwait 0.5");
    Run("expect-text GameCanvas/Menus/TextMessageMenu/Panel/Message "
        "\"Iklan tidak sedia untuk ditonton\"");
    Run("expect-active GameCanvas/Menus/WinMenu\nexpect-scene MathCrossGame");
}
#else
// Without an ad network the multiplied claim could never pay: only the plain claim is offered.
TEST_F(MathCrossFlowTest, WithoutAnAdNetworkOnlyThePlainClaimIsOffered) {
    StartNewGame("Senang");
    for (int moves = 0; moves < 100 && PlanNextSolvingDrag(); ++moves) SolveOne();
    Run("wait 1.5\nexpect-active GameCanvas/Menus/WinMenu");
    EXPECT_FALSE(Find("GameCanvas/Menus/WinMenu/Panel/ClaimXButton")->ActiveInHierarchy());
    EXPECT_TRUE(OnScreen("GameCanvas/Menus/WinMenu/Panel/ClaimButton"));
}
#endif

// The multiplied claim's label has no icon beside it and stands in the middle of its button.
TEST_F(MathCrossFlowTest, TheClaimLabelIsCentredOnItsButton) {
    StartNewGame("Senang");
    for (int moves = 0; moves < 100 && PlanNextSolvingDrag(); ++moves) SolveOne();
    Run("wait 1.5");
    engine::GameObject* button = Find("GameCanvas/Menus/WinMenu/Panel/ClaimXButton");
    engine::GameObject* label = Find("GameCanvas/Menus/WinMenu/Panel/ClaimXButton/ClaimText/Text");
    ASSERT_TRUE(button && label);
    EXPECT_NEAR(label->Rect().WorldCenter().x, button->Rect().WorldCenter().x, 0.5f);
}

// The prize pop-up shows what the wheel paid, on screen, and leaves after its two seconds; in a
// build without an ad network the spin button leaves with the free spin.
TEST_F(MathCrossFlowTest, TheDailySpinShowsItsPrizeOnce) {
    OpenMathCrossMenu();
    const std::string panel = "MenuCanvas/Menus/SpinMenu/Panel/";
    Run(std::string("press ") + MAIN_MENU + "SpinButton\nwait 0.5\npress " + panel + "SpinButton");
    int frames = 0;
    while (Coins() == 0 && frames < 60 * 15) {
        Run("frames 1");
        ++frames;
    }
    ASSERT_GT(Coins(), 0) << "the wheel paid nothing";
    const double won = Coins();
    EXPECT_TRUE(OnScreen(panel + "SpinPrize"));
    Run("expect-text " + panel + "SpinPrize/Count +" + engine::ToText(won));
    Run("wait 1.5");
    EXPECT_TRUE(OnScreen(panel + "SpinPrize")) << "the pop-up left before its two seconds";
    Run("wait 1.5");
    EXPECT_FALSE(Find(panel + "SpinPrize")->ActiveInHierarchy());
#ifdef MV_ADS
    Run("press " + panel + "SpinButton\nwait 1");
    Run("expect-text MenuCanvas/Menus/TextMessageMenu/Panel/Message "
        "\"Putaran tidak lagi tersedia hari ini\"");
#else
    EXPECT_FALSE(Find(panel + "SpinButton")->ActiveInHierarchy());
    Run("expect-text " + panel + "SpinsLeft \"Esok dapat lagi\"");
#endif
    EXPECT_EQ(Coins(), won);
}

// A lamp that cannot be paid looks unavailable, and a tap on it says why in a message that stays
// long enough to be read.
TEST_F(MathCrossFlowTest, ALampWithoutCoinsSaysSoAndLooksUnavailable) {
    StartNewGame("Pakar");
    const std::string lamp = "GameCanvas/Game/Hints/HintButton";
    auto* group = Find(lamp)->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the owned lamps are paid";
    Run("press " + lamp + "\nwait 0.6\npress " + lamp + "\nwait 0.6");
    ASSERT_LE(Coins(), 30) << "the lamp's price is 30 coins";
    EXPECT_LT(group->alpha, 1.0f) << "a lamp that cannot be paid looks the same";
    Run("press " + lamp + "\nwait 0.3");
    const std::string message = "GameCanvas/Menus/TextMessageMenu";
    Run("expect-text " + message + "/Panel/Message \"Syiling tidak cukup untuk lampu ini\"");
    Run("wait 1.7");
    EXPECT_TRUE(OnScreen(message + "/Panel")) << "the message left before two seconds";
    Run("wait 1.5");
    EXPECT_FALSE(Find(message)->ActiveInHierarchy());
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
