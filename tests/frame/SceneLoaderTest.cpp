#include "frame/SceneTargets.h"
#include "frame/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "frame/GameLauncher.h"
#include "frame/SceneParams.h"
#include "frame/StringExtensions.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

struct Received {
    int calls = 0;
    ParamTablePtr data;
};
Received g_first, g_second, g_inactive;

class SceneLoaderTest : public testing_support::EngineTest {
protected:
    SceneLoaderTest() {
        g_first = g_second = g_inactive = {};
        engine.Scenes().SetBuildList({
            {"Scenes/Start.scene", [](engine::Scene& s) { s.CreateRoot("StartRoot"); }},
            {"Scenes/Loader.scene",
             [](engine::Scene& scene) {
                 auto* canvas = scene.CreateRoot("LoaderCanvas");
                 canvas->AddComponent<engine::Canvas>();
                 auto* fade = engine::GameObject::Create("Fade", canvas)->AddComponent<engine::Image>();
                 canvas->AddConfigured<SceneLoader>([fade](SceneLoader& l) { l._fadeCanvasGroup = fade; });
             }},
            {"Scenes/Menu.scene", {}},
            {"Folder/Sub/Game.scene",
             [](engine::Scene& scene) {
                 auto listen = [](engine::GameObject* go, Received* into) {
                     go->AddComponent<SceneParams>()->OnSetData += [into](ParamTablePtr d) {
                         ++into->calls;
                         into->data = d;
                     };
                 };
                 auto* root = scene.CreateRoot("GameRoot");
                 listen(root, &g_first);
                 listen(engine::GameObject::Create("Deep", root), &g_second);
                 auto* off = engine::GameObject::Create("Off", root);
                 listen(off, &g_inactive);
                 off->SetActive(false);
             }},
        });
        SceneTargets targets;
        targets.GameSceneIndex = 3;
        SceneTargets::Set(targets);
        engine.Scenes().LoadSceneNow("Start");
    }

    engine::Image* Fade() {
        auto* loader = engine.Scenes().GetSceneByName("Loader");
        return loader ? loader->Find("LoaderCanvas/Fade")->GetComponent<engine::Image>() : nullptr;
    }
};

TEST_F(SceneLoaderTest, SceneNameFromBuildIndex) {
    EXPECT_EQ(StringExtensions::GetSceneName(3), "Game");
    EXPECT_EQ(StringExtensions::GetSceneName(9), "");
}

TEST_F(SceneLoaderTest, PlayLevelDeliversGameParamsOnceToEveryActiveSceneParams) {
    GameLauncher::PlayLevel(5, OrderAssetType::Levels, nullptr);
    Frames(120);
    ASSERT_EQ(engine.Scenes().GetActiveScene()->Name(), "Game");
    EXPECT_EQ(g_first.calls, 1);
    EXPECT_EQ(g_second.calls, 1);
    EXPECT_EQ(g_inactive.calls, 0);
    ASSERT_TRUE(g_first.data);
    EXPECT_EQ(g_first.data, g_second.data);  // the same table for all
    auto params = g_first.data->Get<GameParams>("gameParams");
    ASSERT_TRUE(params);
    EXPECT_EQ(params->LevelNumber, 5);
    EXPECT_EQ(params->LevelTitle, "Level 5");
    EXPECT_EQ(params->OrderType, OrderAssetType::Levels);
    EXPECT_FALSE(params->CustomData);
    EXPECT_FALSE(SceneLoader::PendingData());
}

TEST_F(SceneLoaderTest, NoDataDeliversNothing) {
    SceneLoader::LoadScene(3, nullptr);
    Frames(120);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Game");
    EXPECT_EQ(g_first.calls, 0);
}

TEST_F(SceneLoaderTest, FadeTimelineInRealTime) {
    engine::Time::SetTimeScale(1);
    const float dt = 0.01f;
    SceneLoader::LoadScene(3, nullptr);
    Frames(1, dt);  // frame 1: the loader scene is added at its end
    ASSERT_NE(Fade(), nullptr);
    Frames(1, dt);  // frame 2: Start, fade made transparent, routine waits a frame
    EXPECT_FLOAT_EQ(Fade()->color.a, 0);
    EXPECT_EQ(Fade()->color, engine::Color(0, 0, 0, 0));
    Frames(20, dt);  // the fade-out starts a frame later and lasts 0.2 s of real time
    EXPECT_LT(Fade()->color.a, 1);
    EXPECT_GT(Fade()->color.a, 0.9f);
    Frames(1, dt);
    EXPECT_FLOAT_EQ(Fade()->color.a, 1);
    EXPECT_NE(engine.Scenes().GetSceneByName("Start"), nullptr);  // then 0.2 s of waiting
    Frames(20, dt);
    Frames(1, dt);  // the unloads apply at the end of that frame
    EXPECT_EQ(engine.Scenes().GetSceneByName("Start"), nullptr);
    // Load, 0.2 s pause, 0.2 s fade-in, 0.2 s wait: all done well within a second more.
    Frames(100, dt);
    EXPECT_EQ(engine.Scenes().GetSceneByName("Loader"), nullptr);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Game");
}

TEST_F(SceneLoaderTest, TheFadeRunsOnRealTimeWhileTheGameIsStopped) {
    engine::Time::SetTimeScale(0);
    SceneLoader::LoadScene(3, nullptr);
    Frames(2, 0.01f);  // the loader arrives, then its routine waits a frame
    ASSERT_NE(Fade(), nullptr);
    Frames(11, 0.01f);  // half of the 0.2 s
    EXPECT_GT(Fade()->color.a, 0.5f);
    EXPECT_LT(Fade()->color.a, 1);
    Frames(11, 0.01f);
    EXPECT_FLOAT_EQ(Fade()->color.a, 1);
    // The wait after the fade counts game time, so a stopped game stays behind the cover.
    Frames(100, 0.01f);
    EXPECT_NE(engine.Scenes().GetSceneByName("Start"), nullptr);
    engine::Time::SetTimeScale(1);
}

TEST_F(SceneLoaderTest, TheNewSceneStaysCoveredForTheWaitAfterItArrives) {
    SceneLoader::LoadScene(3, nullptr);
    int frames = 0;
    auto* active = engine.Scenes().GetActiveScene();
    while ((!active || active->Name() != "Game") && frames++ < 200) {
        Frames(1, 0.01f);
        active = engine.Scenes().GetActiveScene();
    }
    ASSERT_EQ(active->Name(), "Game");
    Frames(19, 0.01f);  // 0.2 s of waiting before the fade-in begins
    EXPECT_FLOAT_EQ(Fade()->color.a, 1);
    Frames(15, 0.01f);
    EXPECT_LT(Fade()->color.a, 1);
}

}  // namespace
}  // namespace morvik
