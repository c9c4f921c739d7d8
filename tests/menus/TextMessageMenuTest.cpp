/*
 * Drives a menu that shows one text and hides itself again, through the static calls of
 * TextMessageMenu and MenusService. Start has to run first: it registers the blueprints, then
 * hands their prefabs to a new service and lets one frame pass. The tests then show the menu, find
 * it by name and step frames to look at it during and after its animations.
 */
#include "menus/TextMessageMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "menus/MenusService.h"
#include "menus/MenusTestSupport.h"
#include "menus/TestMenus.h"

namespace morvik::menus {
namespace {

using testing_support::MainMenu;
using testing_support::RegisterMenu;

class TextMessageMenuTest : public testing_support::MenusTest {
protected:
    void Start(bool animated) {
        RegisterMenu<MainMenu>(false);
        // The flag is captured by copy, so the blueprint does not depend on Start's own variables
        // when it runs.
        MenuBlueprints::Register<TextMessageMenu>([animated](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("Message", parent);
            if (animated)
                root->AddComponent<engine::Animator>()->controller =
                    testing_support::ShowHideController();
            auto* label = engine::GameObject::Create("Text", root)->AddComponent<engine::Text>();
            label->text = "designed";
            return root->AddConfigured<TextMessageMenu>(
                [label](TextMessageMenu& m) { m._text = label; });
        });
        auto data = std::make_shared<MenusData>();
        data->_menusPrefabs = {MenuPrefab::Of<MainMenu>(), MenuPrefab::Of<TextMessageMenu>()};
        Make("MenusService")->AddConfigured<MenusService>([&](MenusService& s) {
            s._menusParent = canvas;
            s._menusData = data;
        });
        Frames(1);
    }
    TextMessageMenu* Message() {
        return static_cast<TextMessageMenu*>(MenusService::GetCreated("TextMessageMenu"));
    }
    // Message() is not checked here, so a test must have shown the menu before it asks for the
    // label.
    engine::Text* Label() { return Message()->_text.Get(); }
};

TEST_F(TextMessageMenuTest, WithoutAnimatorItClosesInTheFrameItOpens) {
    Start(false);
    // No frame is run before the checks: without an animator, opening and closing both finish
    // inside this call, and the text stays set.
    TextMessageMenu::ShowWithText("Putaran tidak lagi tersedia hari ini");
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Label()->text, "Putaran tidak lagi tersedia hari ini");
    EXPECT_FALSE(Message()->IsShow());
    EXPECT_FALSE(Message()->Owner()->ActiveSelf());
}

TEST_F(TextMessageMenuTest, StaysForItsShowAnimationThenHides) {
    Start(true);
    TextMessageMenu::ShowWithText(TextMessageMenu::AdsNotReady);
    EXPECT_EQ(Label()->text, "Iklan tidak sedia untuk ditonton");
    // Ten frames make 0.2 s, still inside the show animation; at 0.3 s IsShow is already false,
    // but the object stays active until its hide animation has played.
    Frames(10, 0.02f);
    EXPECT_TRUE(Message()->IsShow());
    Frames(5, 0.02f);  // the show animation has ended: the hide begins
    EXPECT_FALSE(Message()->IsShow());
    EXPECT_TRUE(Message()->Owner()->ActiveSelf());
    Frames(15, 0.02f);
    EXPECT_FALSE(Message()->Owner()->ActiveSelf());
}

TEST_F(TextMessageMenuTest, HidesTheOpenMenusAndNothingShowsThemAgain) {
    Start(false);
    MenusService::Show<MainMenu>();
    auto* main = MenusService::GetCreated("MainMenu");
    TextMessageMenu::ShowWithText("Hai");
    Frames(30, 0.02f);
    EXPECT_FALSE(main->IsShow());
    EXPECT_FALSE(main->Owner()->ActiveSelf());
}

TEST_F(TextMessageMenuTest, DataWithoutTextKeepsTheLastText) {
    Start(false);
    TextMessageMenu::ShowWithText("Pertama");
    auto other = std::make_shared<ParamTable>();
    // The table is not empty, yet its only key is "title", so the label must ignore it just as it
    // ignores missing data.
    other->Set("title", std::string("Kedua"));
    MenusService::Show<TextMessageMenu>(other);
    EXPECT_EQ(Label()->text, "Pertama");
    MenusService::Show<TextMessageMenu>();
    EXPECT_EQ(Label()->text, "Pertama");
}

}  // namespace
}  // namespace morvik::menus
