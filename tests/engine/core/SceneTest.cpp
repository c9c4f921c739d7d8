/*
 * Checks the list of scenes that can be loaded and the loading and unloading of scenes, alone or
 * side by side. The fixture registers three scenes, each with a builder function that fills it.
 * Ordinary loads are requests carried out at the end of a frame, while LoadSceneNow works at once,
 * so most steps here run a frame before looking at the result.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

class Marker : public Component {
    ENGINE_COMPONENT(Marker)
    int value = 0;
    // Starts at -1, so an Awake that never ran can't be mistaken for one that saw 0 or 7.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        engine.Scenes().SetBuildList({
            {"Scenes/Start.scene", [](Scene& s) { s.CreateRoot("StartRoot"); }},
            {"Scenes/Loader.scene", [](Scene& s) { s.CreateRoot("LoaderRoot"); }},
            {"Assets/Scenes/Game.unity",
             [](Scene& s) {
                 auto* m = s.CreateRoot("GameRoot")->AddComponent<Marker>();
                 m->value = 7;  // set after AddComponent: Awake must still see it
             }},
        });
    }
    SceneManager& scenes() { return engine.Scenes(); }
};

TEST_F(SceneTest, BuildListNamesAndIndexes) {
    EXPECT_EQ(scenes().SceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::NameFromPath(scenes().ScenePathByBuildIndex(2)), "Game");
    // The valid indexes are 0 to 2; one past the end gives an empty path rather than an error.
    EXPECT_EQ(scenes().ScenePathByBuildIndex(3), "");
    EXPECT_EQ(scenes().BuildIndexByName("Loader"), 1);
    EXPECT_FALSE(scenes().LoadScene("Nope"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nope' couldn't be loaded"));
}

TEST_F(SceneTest, BuilderFieldsAreSetBeforeAwake) {
    scenes().LoadSceneNow("Game");
    auto* m = scenes().GetActiveScene()->Find("GameRoot")->GetComponent<Marker>();
    EXPECT_EQ(m->seenInAwake, 7);
}

TEST_F(SceneTest, SingleAdditiveAsyncAndUnload) {
    scenes().LoadSceneNow("Start");
    scenes().LoadScene("Loader", LoadSceneMode::Additive);
    EXPECT_EQ(scenes().SceneCount(), 1);  // applied at the end of the frame
    Frames(1);
    EXPECT_EQ(scenes().SceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(scenes().GetActiveScene()->Name(), "Start");

    auto op = scenes().LoadSceneAsync("Game", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // An async load isn't finished after one frame, and the scene can't be found by name until the
    // second.
    Frames(1);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes().GetSceneByName("Game"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    ASSERT_NE(scenes().GetSceneByName("Game"), nullptr);

    // Game becomes active before Start is unloaded, and it must still be the active scene
    // afterwards.
    EXPECT_TRUE(scenes().SetActiveScene(scenes().GetSceneByName("Game")));
    auto unload = scenes().UnloadSceneAsync("Start");
    EXPECT_FALSE(scenes().UnloadSceneAsync("Start"));  // already going
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes().GetSceneByName("Start"), nullptr);
    EXPECT_EQ(scenes().GetActiveScene()->Name(), "Game");

    // Without a mode the load is single: it replaces the scenes that are open, so the count ends
    // at 1.
    scenes().LoadScene("Start");
    Frames(1);
    EXPECT_EQ(scenes().SceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene()->Name(), "Start");
}

}  // namespace
}  // namespace engine
