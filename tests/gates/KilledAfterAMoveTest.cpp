// Nothing a pupil did is lost when the app dies: a child process plays a Senang game through the
// real interface, makes a move, plays on for a second, then drops a tile onto a coin and is
// killed with SIGKILL at once. Continued on the files it left, the game must show both moves,
// the coin must be gone from the board and counted exactly once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "app/App.h"
#include "app/Pupil.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/script/ScriptDriver.h"
#include "frame/InjectService.h"
#include "mathcross/views/MathCrossGameView.h"
#include "services/ResourcesService.h"
#include "support/TempDir.h"

namespace {

using engine::Int2;
namespace mc = morvik::mathcross;

constexpr const char* MENU = "MenuCanvas/Menus/MainMenu/Buttons/";

// What the child reports just before it is killed.
struct Report {
    Int2 plainMove;  // the square of the move made a second before the kill
    Int2 coinMove;   // the square of the coin collected right before the kill
    double coins;    // the pupil's coins after it
};

class KilledAfterAMoveTest : public ::testing::Test {
protected:
    KilledAfterAMoveTest() { engine::AppFiles::SetPersistentDataPath(data.String()); }
    ~KilledAfterAMoveTest() override {
        driver.reset();
        app.reset();
        engine::AppFiles::SetPersistentDataPath("");
    }

    void StartApp() {
        app = std::make_unique<engine::Engine>();
        ceria::app::StartEngine(*app, 2024);
        driver = std::make_unique<engine::ScriptDriver>(*app);
        driver->SetStreams(out, out);
    }
    bool Run(const std::string& script) { return driver->RunText(script) == 0; }
    mc::Board& Board() { return *ceria::app::FindGameView()->GetBoard(); }
    mc::Pocket& Pocket() { return *ceria::app::FindGameView()->GetPocket(); }

    // Drops the tray tile on its own square; false when it did not land there.
    bool DropHome(const mc::CellPtr& tile) {
        auto target = ceria::app::SquareCentre(tile->CorrectIndex);
        auto plan = target ? ceria::app::PlanDrag(
                                 ceria::app::FindGameView()->FindCellView(tile.get()), *target)
                           : std::nullopt;
        return plan && Run(ceria::app::DragCommand(*driver, *plan)) &&
               Board().Contains(tile) && tile->CurrentIndex == tile->CorrectIndex;
    }

    // The child's life: a plain move, a second of play, the move onto a coin, the report.
    [[noreturn]] void PlayAndWaitForTheKill(int reportFd) {
        StartApp();
        if (!Run(std::string("wait 3\npress Lobby/MathCrossButton\nwait 1.5\npress ") + MENU +
                 "PlayButton\nwait 0.5\npress "
                 "MenuCanvas/Menus/SelectDifficultMenu/Popup/SenangButton\nwait 1.5"))
            _exit(3);
        const auto& rewards = Board().RewardsIndexes();
        auto onCoin = [&](const mc::CellPtr& t) {
            return std::find(rewards.begin(), rewards.end(), t->CorrectIndex) != rewards.end();
        };
        const auto& tray = Pocket().Cells();
        auto coinTile = std::find_if(tray.begin(), tray.end(), onCoin);
        auto plainTile = std::find_if_not(tray.begin(), tray.end(), onCoin);
        if (coinTile == tray.end() || plainTile == tray.end()) _exit(4);
        const mc::CellPtr coin = *coinTile;
        const mc::CellPtr plain = *plainTile;
        if (!DropHome(plain) || !Run("wait 1")) _exit(5);
        if (!DropHome(coin)) _exit(6);
        const double coins =
            morvik::InjectService::Get<morvik::ResourcesService>()->GetResourceValue("coin");
        const Report report{plain->CorrectIndex, coin->CorrectIndex, coins};
        if (::write(reportFd, &report, sizeof report) != sizeof report) _exit(7);
        for (;;) app->StepFrames(1, 1.0f / 60);
    }

    testing_support::TempDir data;
    std::unique_ptr<engine::Engine> app;
    std::unique_ptr<engine::ScriptDriver> driver;
    std::ostringstream out;
};

TEST_F(KilledAfterAMoveTest, ContinuedTheGameHasEveryMoveAndTheCoinOnce) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        engine::Log::SetSink([](const engine::LogEntry&) {});
        PlayAndWaitForTheKill(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    Report report{};
    const ssize_t got = ::read(pipeFds[0], &report, sizeof report);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof report))
        << "the child stopped before its moves, status " << WEXITSTATUS(status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GT(report.coins, 0);

    StartApp();
    ASSERT_TRUE(Run(std::string("wait 3\npress Lobby/MathCrossButton\nwait 1.5\npress ") + MENU +
                    "ContinueButton\nwait 1.5\nexpect-scene MathCrossGame"))
        << out.str();
    auto standsHome = [&](Int2 square) {
        const auto& cells = Board().Cells();
        return std::any_of(cells.begin(), cells.end(), [&](const mc::CellPtr& tile) {
            return tile->CurrentIndex == square && tile->CorrectIndex == square && !tile->IsLocked;
        });
    };
    EXPECT_TRUE(standsHome(report.plainMove)) << "the move a second before the kill is lost";
    EXPECT_TRUE(standsHome(report.coinMove)) << "the move onto the coin is lost";
    const auto& rewards = Board().RewardsIndexes();
    EXPECT_EQ(std::find(rewards.begin(), rewards.end(), report.coinMove), rewards.end())
        << "the collected coin lies on the board again";
    EXPECT_EQ(morvik::InjectService::Get<morvik::ResourcesService>()->GetResourceValue("coin"),
              report.coins);
}

}  // namespace
