#include "mathcross/menus/MainMenu.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "mathcross/menus/MathCrossMenusSupport.h"

namespace morvik::mathcross::test_support {
namespace {

using menus::MenuPrefab;

class MainMenuTest : public MathCrossMenusTest {
protected:
    // ASSERT_NE needs a void function, so a missing menu is only recorded as a failure here and
    // the caller receives null.
    MainMenu* Start() {
        StartMenus(MenuPrefab::Of<MainMenu>());
        MainMenu* menu = Created<MainMenu>();
        EXPECT_NE(menu, nullptr);
        return menu;
    }
};

TEST_F(MainMenuTest, ContinueIsOfferedOnlyForAnUnfinishedGame) {
    struct Case {
        const char* what;
        std::optional<LevelProgressType> record;
        bool offered;
    };
    // The order matters: the rounds share one progress service and the loop only writes records,
    // so the case without a record has to run first.
    const Case cases[] = {
        {"no record", std::nullopt, false},
        {"an unfinished game", LevelProgressType::Started, true},
        {"a finished game", LevelProgressType::Done, false},
        {"a record reset by a new game", LevelProgressType::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.record) progress->SetProgress(1, "{}", *c.record);
        MainMenu* menu = Start();
        EXPECT_EQ(menu->_continueBtn->Owner()->ActiveSelf(), c.offered);
        EXPECT_TRUE(menu->_playBtn->Owner()->ActiveSelf());
        // The next Start makes another service and menu, so this round's pair goes first, with a
        // frame in between.
        engine::GameObject::Destroy(service->Owner());
        engine::GameObject::Destroy(menu->Owner());
        Frames(1);
    }
}

TEST_F(MainMenuTest, ContinueLaunchesLevelOneWithUnknownAndKeepsTheSavedGame) {
    progress->SetProgress(1, "saved", LevelProgressType::Started);
    MainMenu* menu = Start();
    ASSERT_TRUE(menu->_continueBtn->Click());
    const GameParams* launched = Launched();
    ASSERT_NE(launched, nullptr);
    EXPECT_EQ(launched->LevelNumber, 1);
    EXPECT_EQ(launched->OrderType, OrderAssetType::Levels);
    // LaunchedDifficult also yields Unknown when the launch carries no difficulty at all, so
    // either form passes.
    EXPECT_EQ(LaunchedDifficult(*launched), LevelDifficult::Unknown);
    EXPECT_TRUE(progress->IsExistProgress(1, LevelProgressType::Started));
    EXPECT_EQ(progress->GetProgress(1)->CustomData(), std::optional<std::string>("saved"));
}

TEST_F(MainMenuTest, PlayOpensThePopUpAndEachDifficultyStartsAFreshLevelOne) {
    for (LevelDifficult difficult : DIFFICULTIES) {
        SCOPED_TRACE(ToString(difficult));
        progress->SetProgress(1, "saved", LevelProgressType::Started);
        SceneLoader::sceneToLoad1->clear();
        MainMenu* menu = Start();
        // The anchor away from the pop-up's own place: only the hand-over can put it there.
        menu->_selectDifficultMenuPosition->Rect().anchoredPosition = {120, -340};
        Settle();  // the pupil taps a menu that has come to rest
        ASSERT_TRUE(menu->_playBtn->Click());
        ASSERT_EQ(shown.back(), "SelectDifficultMenu");
        auto* popup = Created<SelectDifficultMenu>();
        EXPECT_EQ(Launched(), nullptr);
        Settle();  // the difficulty buttons listen from their first frame
        EXPECT_EQ(popup->_popup->Rect().Position(),
                  menu->_selectDifficultMenuPosition->Rect().Position());

        engine::GameObject* button = popup->_popup->Find(ToString(difficult) + "Button");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
        const GameParams* launched = Launched();
        ASSERT_NE(launched, nullptr);
        EXPECT_EQ(launched->LevelNumber, 1);
        EXPECT_EQ(LaunchedDifficult(*launched), difficult);
        EXPECT_FALSE(progress->IsExistProgress(1, LevelProgressType::Started));
        EXPECT_EQ(progress->GetProgress(1)->ProgressType(), LevelProgressType::None);
        EXPECT_NE(progress->GetProgress(1)->CustomData(), std::optional<std::string>("saved"));
        // The pop-up stays until the launch replaces the scene.
        EXPECT_TRUE(popup->IsShow());

        engine::GameObject::Destroy(service->Owner());
        engine::GameObject::Destroy(menu->Owner());
        engine::GameObject::Destroy(popup->Owner());
        Frames(1);
        shown.clear();
    }
}

TEST_F(MainMenuTest, BackLoadsTheLobbyAsTheOnlyScene) {
    MainMenu* menu = Start();
    ASSERT_TRUE(menu->_backBtn->Click());
    Frames(1);
    auto& scenes = engine.Scenes();
    ASSERT_NE(scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "QM_StartMenu");
    // A count of 1 shows that the lobby replaced the loaded scenes instead of joining them.
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(SceneLoader::sceneToLoad1, "");
}

TEST_F(MainMenuTest, TheDailySpinCounterIsSetUpAtTheFirstFrame) {
    // Rules out a controller that was there before, so the one found after Start comes from
    // starting the menu.
    ASSERT_EQ(menus::SpinController::Existing(), nullptr);
    Start();
    ASSERT_NE(menus::SpinController::Existing(), nullptr);
    // A first start grants the day's free spin to the player's balance.
    EXPECT_EQ(resources->GetResourceValueInt("spin"), menus::SpinController::MAX_COUNT_SPINS);
}

}  // namespace
}  // namespace morvik::mathcross::test_support
