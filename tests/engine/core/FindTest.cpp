/*
 * Checks lookups of objects by name, path and tag, and the name a Sprite takes from its file path.
 * The fixture loads a scene holding two objects called "Text" and an inactive branch, then adds an
 * object kept across loads. The lookup tests only read this setup, so their expected results
 * follow from the order in which SetUp creates things.
 */
#include "engine/core/Find.h"

#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class FindTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.Scenes().SetBuildList({{"Scenes/Game.scene", [](Scene& s) {
                                          GameObject* canvas = s.CreateRoot("Canvas");
                                          GameObject* timer = GameObject::Create("TimerIcon", canvas);
                                          GameObject::Create("Text", timer);
                                          GameObject::Create("Text", canvas)->SetTag("Sound");
                                          GameObject* hidden = GameObject::Create("Hidden", canvas);
                                          // Shares its tag with two active objects, so a tag
                                          // search that ignored the active flag would return three
                                          // results instead of two.
                                          hidden->SetTag("Sound");
                                          GameObject::Create("ScoreText", hidden);
                                          hidden->SetActive(false);
                                      }}});
        engine.Scenes().LoadSceneNow("Game");
        // Made after the load so that it isn't part of the scene it should outlive; tag results
        // list it after the scene's own object.
        kept = GameObject::Create("Music");
        kept->SetTag("Sound");
        kept->DontDestroyOnLoad();
    }
    GameObject* kept = nullptr;
};

TEST_F(FindTest, NamesAndPathsMatchActiveObjectsAtAnyDepth) {
    // A path may begin below the root: its names have to match the end of the object's full path.
    GameObject* timerText = FindActiveObject("TimerIcon/Text");
    ASSERT_NE(timerText, nullptr);
    EXPECT_EQ(timerText->Path(), "Canvas/TimerIcon/Text");
    // A bare name takes the first in depth-first order: the timer's label comes before the
    // canvas's own "Text".
    EXPECT_EQ(FindActiveObject("Text"), timerText);
    EXPECT_EQ(FindActiveObject("Canvas/Text")->Path(), "Canvas/Text");
    EXPECT_EQ(FindActiveObject("Canvas/TimerIcon/Text"), timerText);
    EXPECT_EQ(FindActiveObject("Other/Text"), nullptr);
    EXPECT_EQ(FindActiveObject("ScoreText"), nullptr);  // under an inactive parent
    EXPECT_EQ(FindActiveObject(""), nullptr);
    EXPECT_EQ(FindActiveObject("Music"), kept);
}

TEST_F(FindTest, TagsFindActiveObjectsOfEveryScene) {
    std::vector<GameObject*> tagged = FindGameObjectsWithTag("Sound");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->Path(), "Canvas/Text");
    EXPECT_EQ(tagged[1], kept);
    EXPECT_EQ(FindWithTag("Sound"), tagged[0]);
    EXPECT_EQ(FindWithTag(""), nullptr);
    // "Music" is the name of an object here, not a tag, so it must not match.
    EXPECT_EQ(FindWithTag("Music"), nullptr);
}

TEST(SpriteTest, ASpriteIsNamedAfterItsFile) {
    // Folders and the extension are dropped, while spaces and other characters of the file name
    // stay.
    EXPECT_EQ((Sprite{"pictures/bentuk/segi empat sama.svg", {}}).Name(), "segi empat sama");
    EXPECT_EQ((Sprite{"pictures/jam/pukul 3:00.svg", {}}).Name(), "pukul 3:00");
    EXPECT_EQ((Sprite{"coin", {}}).Name(), "coin");
    // Only the last dot after the last slash starts the extension: "a.b/RM1.5.png" becomes
    // "RM1.5.png", then "RM1.5".
    EXPECT_EQ((Sprite{"a.b/RM1.5.png", {}}).Name(), "RM1.5");
}

}  // namespace
}  // namespace engine
