/*
 * Drives a view from the start data it receives to the teardown of its game. StartMenus and
 * MakeView build the scene, then Deliver passes the parameters on, and inside that call the view
 * creates its game and reports itself initialised. The tests then act on the game or on the menus
 * and read the result back through the view, so nothing may touch the game before Deliver. Tests
 * that work with the in-game menu or with hint buttons also run a frame before delivering.
 */
#include "game/GameView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/InjectService.h"
#include "game/GameViewTestSupport.h"
#include "game/HintsView.h"
#include "game/OneHintView.h"
#include "menus/TextTimer.h"

namespace morvik {
namespace {

using testing_support::GameMenu;
using testing_support::PauseMenu;
using testing_support::TestGame;
using testing_support::TestGameView;

class GameViewTest : public testing_support::GameSceneTest {};

// Creation alone leaves the view registered but not initialised; the start data does the rest.
TEST_F(GameViewTest, StartDataCreatesTheGameAndCompletesInitialisation) {
    StartMenus();
    MakeView();
    int completions = 0;
    // The listener has to be in place before Deliver, because completion is raised during that
    // call and no frame runs here.
    view->OnInitComplete.Add([&completions] { ++completions; });
    EXPECT_EQ(InjectService::Get<GameView>(), view);  // registered when created
    EXPECT_FALSE(view->IsInitComplete());
    Deliver(GameParams(7, "Tahap 7", OrderAssetType::Daily, nullptr));
    EXPECT_TRUE(view->IsInitComplete());
    EXPECT_EQ(completions, 1);
    ASSERT_NE(view->Game(), nullptr);
    EXPECT_EQ(view->received.LevelNumber, 7);
    EXPECT_EQ(view->GameParams().LevelTitle, "Tahap 7");
    EXPECT_EQ(view->OrderType(), OrderAssetType::Daily);
    EXPECT_EQ(view->GameState(), GameStateType::Play);
}

// Two ways to fail, one before the view's own set-up is called and one after it. Both log an error
// and leave IsInitComplete false.
TEST_F(GameViewTest, StartDataWithoutGameParamsOrWithoutAGameLeavesTheViewWaiting) {
    StartMenus();
    MakeView();
    // An empty table has no "gameParams" entry, so InitWithLevelNumber is never reached and
    // initCalls stays 0.
    sceneParams->SetData(std::make_shared<ParamTable>());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "\"gameParams\""));
    EXPECT_EQ(view->initCalls, 0);
    EXPECT_FALSE(view->IsInitComplete());

    // Now the parameters arrive, but the override leaves _game null, which the view detects after
    // the call.
    view->createsGame = false;
    Deliver();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "created no game"));
    EXPECT_FALSE(view->IsInitComplete());
}

// Both ends pass through OnChangeGameState, in the order they happen.
TEST_F(GameViewTest, TheGameEndIsRepublishedAndSoIsAnEndFromAControl) {
    StartMenus();
    MakeView();
    Deliver();
    std::vector<std::pair<GameStateType, GameEndReasonType>> ends;
    view->OnChangeGameState.Add(
        [&ends](GameStateType s, GameEndReasonType r) { ends.emplace_back(s, r); });
    view->Game()->Finish(GameStateType::Lose, GameEndReasonType::LeftTime);
    EXPECT_EQ(view->GameState(), GameStateType::Lose);
    // Ends the game through the view after it was already lost: the later state replaces Lose, and
    // it is published as a second event.
    view->EndGame(GameStateType::Win, GameEndReasonType::Unknown);
    EXPECT_EQ(view->GameState(), GameStateType::Win);
    EXPECT_EQ(ends, (std::vector<std::pair<GameStateType, GameEndReasonType>>{
                        {GameStateType::Lose, GameEndReasonType::LeftTime},
                        {GameStateType::Win, GameEndReasonType::Unknown}}));
}

// The lock shows inverted in the canvas group and takes effect within the call, with no frame
// needed.
TEST_F(GameViewTest, TouchLockMakesTheViewNonInteractive) {
    StartMenus();
    MakeView();
    Deliver();
    view->Game()->Lock(true);
    EXPECT_FALSE(viewGroup->interactable);
    view->Game()->Lock(false);
    EXPECT_TRUE(viewGroup->interactable);
}

// The game runs while the in-game menu is on screen: the pause menu, which hides it, stops the
// timer, and showing the in-game menu again lets it count on. The label shows it.
TEST_F(GameViewTest, InGameMenuPausesAndResumesTheTimer) {
    StartMenus();
    // The view must know which menu is the in-game one, since only that menu's showing and hiding
    // drive the timer.
    MakeView([](TestGameView& v) { v._gameMenu = menus::MenuPrefab::Of<GameMenu>(); });
    auto* label = Make("Timer", canvas)->AddComponent<engine::Text>();
    auto* timerLabel = label->Owner()->AddComponent<menus::TextTimer>();
    Frames(1);
    Deliver();
    // The timer belongs to the game, so the label can be tied to it only after Deliver has created
    // one.
    timerLabel->Init(view->Game()->timer);
    EXPECT_EQ(label->text, "00:00");
    menus::MenusService::Show<GameMenu>();
    Frames(12, 0.25f);  // 3 s
    EXPECT_EQ(view->Game()->timer->Seconds(), 3);
    EXPECT_EQ(label->text, "00:03");

    menus::MenusService::Show<PauseMenu>();
    // Another 3 s of frames: a timer still running would read 6 here.
    Frames(12, 0.25f);
    EXPECT_EQ(view->Game()->timer->Seconds(), 3);
    EXPECT_TRUE(view->Game()->timer->IsPaused());

    menus::MenusService::Show<GameMenu>();
    EXPECT_FALSE(view->Game()->timer->IsPaused());
    // 8 frames of 0.25 s add 2 s to the 3 already counted, giving 5; the paused time is not made
    // up.
    Frames(8, 0.25f);
    EXPECT_EQ(view->Game()->timer->Seconds(), 5);
    EXPECT_EQ(label->text, "00:05");
}

// The view has an in-game menu configured here, so it has to tell the pause menu apart from it.
TEST_F(GameViewTest, MenusOtherThanTheInGameMenuLeaveTheGameAlone) {
    StartMenus();
    MakeView([](TestGameView& v) { v._gameMenu = menus::MenuPrefab::Of<GameMenu>(); });
    Frames(1);
    Deliver();
    // PauseMenu hides others when shown; with no in-game menu created nothing is hidden of it.
    menus::MenusService::Show<PauseMenu>();
    menus::MenusService::Hide(menus::MenuPrefab::Of<PauseMenu>());
    EXPECT_FALSE(view->Game()->timer->IsPaused());
}

TEST_F(GameViewTest, DestroyingTheViewDestroysTheGameAndLeavesTheMenus) {
    StartMenus();
    MakeView([](TestGameView& v) { v._gameMenu = menus::MenuPrefab::Of<GameMenu>(); });
    Frames(1);
    Deliver();
    // This shared pointer keeps the game alive after the view is gone, so its end state can be
    // read. The qualified call is needed because TestGameView::Game hides the base method and
    // returns a raw pointer.
    std::shared_ptr<Game> game = view->GameView::Game();
    auto* testGame = static_cast<TestGame*>(game.get());
    // Compared relatively, since the view need not be the only listener.
    size_t showListeners = menus->OnShowMenu.Count();
    engine::GameObject::Destroy(viewObject);
    Frames(1);
    EXPECT_TRUE(testGame->destroyed);
    EXPECT_FALSE(testGame->timer->IsStarted());
    EXPECT_EQ(menus->OnShowMenu.Count(), showListeners - 1);
    // The game can outlive the view, so the view must also have left the game's own event.
    EXPECT_EQ(game->OnEndGame.Count(), 0u);
    menus::MenusService::Show<GameMenu>();  // would reach the destroyed view if still listening
}

// Covers two routes: a row that creates one button for each configured hint, and a hand-placed
// button that takes its hint from the OneHintView beside it.
TEST_F(GameViewTest, HintButtonsAreSetUpFromTheConfiguration) {
    StartResources();
    StartMenus();
    auto config = std::make_shared<GameConfig>();
    config->Hints = {Lamp(HintPriceType::Ad), Lamp(HintPriceType::Coins)};
    MakeView([&](TestGameView& v) { v._gameConfig = config; });
    engine::GameObject* row = Make("Hints", viewObject);
    // The model sits on the canvas, outside the row, so the parent check below shows that the
    // buttons are created under the row.
    HintButtonUniversal* model = MakeHintButton(canvas);
    auto* hints = row->AddConfigured<HintsView>([&](HintsView& h) { h._hintPrefab = model; });
    engine::GameObject* placed = Make("Placed", viewObject);
    HintButtonUniversal* placedButton = MakeHintButton(placed);
    auto* one = placedButton->Owner()->AddConfigured<OneHintView>(
        [&](OneHintView& o) { o._hintSo = Lamp(HintPriceType::Coins, 5, 2); });
    ASSERT_NE(one, nullptr);
    Frames(1);
    Deliver();
    std::vector<HintButtonUniversal*> buttons = hints->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->Owner()->Parent(), row);
        EXPECT_EQ(buttons[i]->_hintSo, config->Hints[i]);
        // 3 is the number of uses in one game that Lamp gives by default.
        EXPECT_EQ(buttons[i]->CountAvailable(), 3);
    }
    // Lamp(Coins, 5, 2) allows two uses, so this count comes from the placed hint and not from the
    // configuration.
    EXPECT_EQ(placedButton->CountAvailable(), 2);
    // The button was made without a hint, so it can only have received this one from the
    // OneHintView.
    EXPECT_EQ(placedButton->_hintSo, one->_hintSo);
}

}  // namespace
}  // namespace morvik
