/*
 * Shows the difficulty pop-up through the menu service without a main menu, handing it a parameter
 * table directly. The table's "position" places the pop-up and its "callback" receives the chosen
 * difficulty; the tests leave out one or both and then click the buttons. The pop-up starts no
 * launch of its own here, so what a click does rests on the callback.
 */
#include "mathcross/menus/SelectDifficultMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "mathcross/menus/MathCrossMenusSupport.h"

namespace morvik::mathcross::test_support {
namespace {

class SelectDifficultMenuTest : public MathCrossMenusTest {
protected:
    // The long frame lets the pop-up finish growing in and its buttons begin to listen; a click
    // right after Show could go unheard.
    SelectDifficultMenu* Show(ParamTablePtr data) {
        menus::MenusService::Show<SelectDifficultMenu>(std::move(data));
        Settle();
        return Created<SelectDifficultMenu>();
    }
    // Clicks in the order of DIFFICULTIES, which lets a test compare the chosen values with that
    // array directly.
    void ClickAll(SelectDifficultMenu* popup) {
        for (LevelDifficult difficult : DIFFICULTIES)
            popup->_popup->Find(ToString(difficult) + "Button")->GetComponent<engine::Button>()->Click();
    }
};

TEST_F(SelectDifficultMenuTest, EachButtonPassesItsDifficultyToTheCallback) {
    StartMenus();
    std::vector<LevelDifficult> chosen;
    auto data = std::make_shared<ParamTable>();
    data->Set("position", engine::Vec3{300, 700, 0});
    data->Set("callback",
              engine::Action<LevelDifficult>([&chosen](LevelDifficult d) { chosen.push_back(d); }));
    SelectDifficultMenu* popup = Show(data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_popup->Rect().Position(), (engine::Vec3{300, 700, 0}));
    ClickAll(popup);
    EXPECT_EQ(chosen,
              std::vector<LevelDifficult>(std::begin(DIFFICULTIES), std::end(DIFFICULTIES)));
}

TEST_F(SelectDifficultMenuTest, WithoutACallbackClicksDoNothing) {
    StartMenus();
    auto data = std::make_shared<ParamTable>();
    data->Set("position", engine::Vec3{300, 700, 0});
    SelectDifficultMenu* popup = Show(data);
    ClickAll(popup);
    EXPECT_EQ(Launched(), nullptr);
    EXPECT_TRUE(popup->IsShow());
}

TEST_F(SelectDifficultMenuTest, WithoutAPositionThePopUpStaysWhereItWasAndSaysSo) {
    StartMenus();
    // Even with a null table the pop-up is created and shown; the lack of a position is only
    // logged.
    menus::MenusService::Show<SelectDifficultMenu>(nullptr);
    SelectDifficultMenu* popup = Created<SelectDifficultMenu>();
    ASSERT_NE(popup, nullptr);
    const engine::Vec3 before = popup->_popup->Rect().Position();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "SelectDifficultMenu: the menu data holds no"));

    // A later show with a position but no callback forgets an earlier callback.
    int calls = 0;
    auto first = std::make_shared<ParamTable>();
    first->Set("position", engine::Vec3{10, 20, 0});
    first->Set("callback", engine::Action<LevelDifficult>([&calls](LevelDifficult) { ++calls; }));
    menus::MenusService::Show<SelectDifficultMenu>(first);
    auto second = std::make_shared<ParamTable>();
    // This table holds neither "position" nor "callback": the pop-up keeps {10, 20, 0} from the
    // show before but drops its callback, so four clicks leave `calls` at 0.
    second->Set("text", std::string("no position"));
    menus::MenusService::Show<SelectDifficultMenu>(second);
    Settle();
    EXPECT_EQ(popup->_popup->Rect().Position(), (engine::Vec3{10, 20, 0}));
    // Shows that {10, 20, 0} came from the first table and is not simply where the pop-up stood
    // anyway.
    EXPECT_NE(popup->_popup->Rect().Position(), before);
    ClickAll(popup);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace morvik::mathcross::test_support
