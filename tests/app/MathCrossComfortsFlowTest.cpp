// The math-cross comforts as a pupil uses them through the script driver: "Undur" and "Ulang"
// beside the lamp, the win that says no help was used and counts in "Statistik", and the
// settings switch that hides the clock while it goes on counting.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/Pupil.h"
#include "engine/io/Settings.h"
#include "engine/ui/Ui.h"
#include "game/GameTimer.h"
#include "mathcross/game/MathCrossStats.h"
#include "mathcross/views/MathCrossGameView.h"
#include "menus/TextTimer.h"

namespace {

using ceria::app::FindGameView;
namespace mc = morvik::mathcross;

constexpr const char* GAME_NODE = "GameCanvas/Game/";

class MathCrossComfortsFlowTest : public testing_support::AppTest {
protected:
    void OpenMenu() { Run("wait 3\npress Lobby/Hub/MathCrossButton\nwait 1.5\nexpect-scene MathCrossMenu"); }
    // From the math-cross menu.
    void StartSenang() {
        Run("press MenuCanvas/Menus/MainMenu/Buttons/PlayButton\nwait 0.5\n"
            "press MenuCanvas/Menus/SelectDifficultMenu/Popup/SenangButton\nwait 1.5\n"
            "expect-scene MathCrossGame");
        // ASSERT returns from the enclosing function without a value, so helpers that use it must
        // return void.
        ASSERT_NE(FindGameView(), nullptr);
    }
    void SolveOne() {
        // Planned afresh on each call, because the previous drop has changed the tray and the
        // board.
        auto plan = ceria::app::PlanNextSolvingDrag();
        ASSERT_TRUE(plan);
        Run(ceria::app::DragCommand(*driver, *plan) + "\nwait 0.5");
    }
    // The tests measure progress by this count: a solved tile leaves the tray, and undo or restart
    // brings tiles back.
    size_t TrayTiles() { return FindGameView()->GetPocket()->Cells().size(); }
};

TEST_F(MathCrossComfortsFlowTest, UndurUlangAndAWinWithoutHelpInTheStatistics) {
    OpenMenu();
    StartSenang();
    auto undoOffered = [&] {
        return Find(std::string(GAME_NODE) + "UndoButton")->GetComponent<engine::Button>()->IsInteractable();
    };
    EXPECT_FALSE(undoOffered()) << "nothing to undo on a fresh board";
    const size_t full = TrayTiles();
    SolveOne();
    ASSERT_EQ(TrayTiles(), full - 1);
    EXPECT_TRUE(undoOffered());
    Run(std::string("press ") + GAME_NODE + "UndoButton\nwait 0.5");
    EXPECT_EQ(TrayTiles(), full);
    EXPECT_FALSE(undoOffered());
    SolveOne();
    SolveOne();
    ASSERT_EQ(TrayTiles(), full - 2);
    Run(std::string("press ") + GAME_NODE + "RestartButton\nwait 0.5");
    EXPECT_EQ(TrayTiles(), full);
    Run(std::string("press ") + GAME_NODE + "UndoButton\nwait 0.5");
    EXPECT_EQ(TrayTiles(), full - 2);

    while (TrayTiles() > 0) SolveOne();
    Run("wait 1.5\nexpect-active GameCanvas/Menus/WinMenu\n"
        "expect-text GameCanvas/Menus/WinMenu/Panel/Help \"Tanpa bantuan\"\n"
        "press GameCanvas/Menus/WinMenu/Panel/ClaimButton\nwait 1.5\nexpect-scene MathCrossMenu\n"
        "press MenuCanvas/Menus/MainMenu/Buttons/StatsButton\nwait 0.6\n"
        "expect-active MenuCanvas/Menus/StatsMenu");
    const mc::DifficultStats stats = mc::MathCrossStats::Get(mc::LevelDifficult::Senang);
    EXPECT_EQ(stats.Won, 1);
    EXPECT_EQ(stats.WonWithoutHelp, 1);
    Run("expect-text MenuCanvas/Menus/StatsMenu/Panel/LineSenang \"" +
        mc::MathCrossStats::SummaryLine(mc::LevelDifficult::Senang) + "\"");
    EXPECT_NE(mc::MathCrossStats::SummaryLine(mc::LevelDifficult::Senang).find("menang 1"),
              std::string::npos);
}

TEST_F(MathCrossComfortsFlowTest, TheClockCanBeHiddenAndStillCounts) {
    OpenMenu();
    Run("press MenuCanvas/TopBar/SettingsButton\nwait 0.6\n"
        "press MenuCanvas/Menus/SettingsMenu/Panel/HideTimerSwitch\nwait 0.2\n"
        "expect-active MenuCanvas/Menus/SettingsMenu/Panel/HideTimerSwitch/On");
    EXPECT_TRUE(morvik::menus::TextTimer::IsTimerHidden());
    Run("press MenuCanvas/Menus/SettingsMenu/Panel/CloseButton\nwait 0.5");
    StartSenang();
    Run("wait 3");
    EXPECT_GE(FindGameView()->Game()->GetGameModule<morvik::GameTimer>()->Seconds(), 2);
    Run(std::string("expect-text ") + GAME_NODE + "Timer \"\"");
}

}  // namespace
