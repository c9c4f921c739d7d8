/*
 * Follows the end of a game through to the menu it opens and the advertisement tried afterwards.
 * Each test builds the scene, ends the game with some state, and then looks at the created menus,
 * the data they were shown with and the number of interstitials. The menu is there as soon as the
 * game has ended, whereas the interstitial needs a second of frames, so the tests advance in
 * quarter-second steps.
 */
#include "game/GameStateChecker.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "game/GameViewTestSupport.h"

namespace morvik {
namespace {

using testing_support::LoseMenu;
using testing_support::MenuJournal;
using testing_support::WinMenu;

class GameStateCheckerTest : public testing_support::GameSceneTest {
protected:
    // Must run first in a test, as it starts the ads and menus and creates the view the checks
    // rely on. It then runs a frame and delivers what is waiting before the game is ended.
    void Build(bool tryInterstitial = true) {
        StartAds()->interstitialAvailable = true;
        StartMenus();
        MakeView();
        Make("GameStateChecker", canvas)->AddConfigured<GameStateChecker>([&](GameStateChecker& c) {
            c._winMenu = menus::MenuPrefab::Of<WinMenu>();
            c._loseMenu = menus::MenuPrefab::Of<LoseMenu>();
            c._tryShowIntersitial = tryInterstitial;
        });
        Frames(1);
        Deliver();
    }
    // Looks the menu up by its type name, and the cast relies on that name belonging to T. A menu
    // that was not created comes back as null.
    template <typename T>
    T* Created() {
        return static_cast<T*>(menus::MenusService::GetCreated(T::StaticTypeName()));
    }
};

// The interstitial is tried one second of game time after the end menu opens.
TEST_F(GameStateCheckerTest, WinOpensTheWinMenuWithTheGameThenTriesAnInterstitial) {
    Build();
    view->Game()->Finish(GameStateType::Win, GameEndReasonType::Unknown);
    WinMenu* win = Created<WinMenu>();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsShow());
    ASSERT_NE(win->lastData, nullptr);
    // The qualified call takes the accessor of GameView itself, whose result is compared with the
    // shared pointer to Game in the menu's data.
    EXPECT_EQ(win->lastData->GetOr<std::shared_ptr<Game>>("game", nullptr), view->GameView::Game());
    // A win passes only the game; the reason goes along with a loss.
    EXPECT_FALSE(win->lastData->Has("reason"));
    EXPECT_EQ(menus::MenusService::GetCreated("LoseMenu"), nullptr);
    // Three steps make 0.75 s, still short of the delay; the fourth completes the second.
    Frames(3, 0.25f);
    EXPECT_EQ(adWrapper->interstitialsShown, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(adWrapper->interstitialsShown, 1);
    // Two more seconds show that the try is made once and not repeated.
    Frames(8, 0.25f);
    EXPECT_EQ(adWrapper->interstitialsShown, 1);
}

TEST_F(GameStateCheckerTest, LoseOpensTheLoseMenuWithTheReasonAndTheGame) {
    Build();
    view->Game()->Finish(GameStateType::Lose, GameEndReasonType::LeftSteps);
    LoseMenu* lose = Created<LoseMenu>();
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->IsShow());
    ASSERT_NE(lose->lastData, nullptr);
    // The fallback differs from the expected reason, so a missing entry fails the check.
    EXPECT_EQ(lose->lastData->GetOr("reason", GameEndReasonType::Unknown),
              GameEndReasonType::LeftSteps);
    EXPECT_EQ(lose->lastData->GetOr<std::shared_ptr<Game>>("game", nullptr),
              view->GameView::Game());
    Frames(4, 0.25f);
    EXPECT_EQ(adWrapper->interstitialsShown, 1);
}

TEST_F(GameStateCheckerTest, WithoutTheInterstitialWinningOnlyOpensTheMenu) {
    Build(/*tryInterstitial=*/false);
    // Here the end comes through the view instead of the game's own Finish, and the checker must
    // react just the same.
    view->EndGame(GameStateType::Win, GameEndReasonType::Unknown);
    EXPECT_TRUE(Created<WinMenu>()->IsShow());
    // Three seconds, well past the delay after which an interstitial would be tried.
    Frames(12, 0.25f);
    EXPECT_EQ(adWrapper->interstitialsShown, 0);
}

TEST_F(GameStateCheckerTest, OtherStatesOpenNothing) {
    Build();
    view->EndGame(GameStateType::Wrong, GameEndReasonType::Unknown);
    view->EndGame(GameStateType::Play, GameEndReasonType::Unknown);
    EXPECT_TRUE(MenuJournal::Entries().empty());
    Frames(8, 0.25f);
    EXPECT_EQ(adWrapper->interstitialsShown, 0);
}

TEST_F(GameStateCheckerTest, ACheckerThatIsGoneShowsNoInterstitial) {
    Build();
    view->Game()->Finish(GameStateType::Win, GameEndReasonType::Unknown);
    auto* checker = canvas->Find("GameStateChecker");
    // Destroyed while the one-second wait is still running, so the wait has to end with its owner.
    engine::GameObject::Destroy(checker);
    Frames(8, 0.25f);
    EXPECT_EQ(adWrapper->interstitialsShown, 0);
    // Nothing is checked afterwards: the call only has to return without reaching the destroyed
    // checker.
    view->Game()->Finish(GameStateType::Win, GameEndReasonType::Unknown);  // no listener left
}

}  // namespace
}  // namespace morvik
