#include "frame/SceneComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "frame/SafeArea.h"
#include "frame/SceneLoader.h"
#include "frame/Updater.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

using engine::GameObject;
using engine::RuntimePlatform;
using engine::Vec2;
using testing_support::EngineTest;

class SceneComponentsTest : public EngineTest {};

TEST_F(SceneComponentsTest, AlphaImageAndHideMeshActAtTheFirstFrame) {
    GameObject* go = Make("Icon");
    auto* image = go->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    go->AddConfigured<AlphaImage>([](AlphaImage& a) { a._alpha = 0.3f; });
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<HideMesh>();
    // Adding the components must change nothing by itself; the work is due in the frame that
    // follows.
    EXPECT_EQ(image->color.a, 1);
    EXPECT_TRUE(mesh->Enabled());
    Frames(1);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.3f}));
    EXPECT_FALSE(mesh->Enabled());
}

TEST_F(SceneComponentsTest, RotateElementTurnsInGameTime) {
    GameObject* go = Make("Wheel");
    go->AddConfigured<RotateElement>([](RotateElement& r) { r._rotateSpeed = {0, 10, -90}; });
    // 25 frames of 0.02 s make 0.5 s, so -90 degrees a second gives -45 and 10 gives 5.
    Frames(25, 0.02f);
    EXPECT_NEAR(go->Rect().localEulerAngles.z, -45, 1e-3f);
    EXPECT_NEAR(go->Rect().localEulerAngles.y, 5, 1e-3f);
    engine::Time::SetTimeScale(0);
    Frames(10, 0.02f);
    EXPECT_NEAR(go->Rect().localEulerAngles.z, -45, 1e-3f);
}

TEST_F(SceneComponentsTest, KeepUprightUndoesWhatItsParentsTurn) {
    GameObject* wheel = Make("Wheel");
    GameObject* slice = Make("Slice", wheel);
    GameObject* label = Make("Label", slice);
    label->Rect().sizeDelta = {100, 40};
    label->AddComponent<KeepUpright>();
    slice->Rect().SetRotationZ(135);
    wheel->AddConfigured<RotateElement>([](RotateElement& r) { r._rotateSpeed = {0, 0, 90}; });
    Frames(25, 0.02f);  // the wheel has turned 45 degrees
    // The parents add up to 135 + 45 = 180, and the label's own -180 brings the sum to zero. The
    // comparison is numeric, so +180 would fail although it looks the same.
    EXPECT_NEAR(label->Rect().RotationZ(), -180, 1e-3f);
    Vec2 corners[4];
    label->Rect().GetWorldCorners(corners);
    EXPECT_LT(corners[0].y, corners[1].y) << "the label's top is not up";
    EXPECT_LT(corners[1].x, corners[2].x) << "the label's left is not left";
}

TEST_F(SceneComponentsTest, SupportPlatformElementKeepsOnlyListedPlatforms) {
    const RuntimePlatform here = engine::CurrentPlatform();
    // Chosen to differ from the current platform wherever the test runs.
    const RuntimePlatform elsewhere =
        here == RuntimePlatform::Android ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;
    struct Case {
        const char* what;
        std::vector<RuntimePlatform> list;
        bool active;
    };
    // The current platform stands second in its list, so a check of the first entry alone would
    // fail.
    const Case cases[] = {{"listed", {elsewhere, here}, true},
                          {"not listed", {elsewhere}, false},
                          {"empty list", {}, false}};
    for (const auto& c : cases) {
        GameObject* go = Make(c.what);
        go->AddConfigured<SupportPlatformElement>(
            [&](SupportPlatformElement& s) { s._supportedPlatforms = c.list; });
        Frames(1);
        EXPECT_EQ(go->ActiveSelf(), c.active) << c.what;
    }
}

class SafeAreaTest : public EngineTest {
protected:
    SafeAreaTest() {
        engine.SetScreenSize({1080, 1920});
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel = Make("Panel", canvas);
    }
    void ExpectAnchors(Vec2 min, Vec2 max) {
        EXPECT_NEAR(panel->Rect().anchorMin.x, min.x, 1e-6f);
        EXPECT_NEAR(panel->Rect().anchorMin.y, min.y, 1e-6f);
        EXPECT_NEAR(panel->Rect().anchorMax.x, max.x, 1e-6f);
        EXPECT_NEAR(panel->Rect().anchorMax.y, max.y, 1e-6f);
    }
    GameObject* panel;
    // Must agree with the screen size set in the constructor, and the spacing counts because whole
    // messages are compared.
    const std::string line = "SafeArea.ApplySafeArea: ScreenSize w = 1080    h = 1920";
};

TEST_F(SafeAreaTest, FitsTheSafeAreaAndRefitsWhenItChanges) {
    engine.SetSafeArea({40, 100, 1000, 1700});
    auto* area = panel->AddComponent<SafeArea>();
    Frames(1);
    // Anchors are the rectangle's edges divided by the screen size: the right edge is 40 + 1000 =
    // 1040 of 1080, the top 100 + 1700 = 1800 of 1920.
    ExpectAnchors({40 / 1080.0f, 100 / 1920.0f}, {1040 / 1080.0f, 1800 / 1920.0f});
    EXPECT_EQ(SafeArea::AppliedRect, (engine::RectF{40, 100, 1000, 1700}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Info), std::vector<std::string>{line});

    Frames(3);  // unchanged: nothing is applied again
    EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 1u);
    area->OnRefreshBanner();  // the banner changed: applied even so
    EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 2u);

    engine.SetSafeArea({0, 0, 1080, 1800});
    Frames(1);
    ExpectAnchors({0, 0}, {1, 1800 / 1920.0f});
    SafeArea::SetShowBattery(true);  // refreshes, and nothing changed
    // One message each for the first fit, the banner and the new area; the battery refresh adds
    // none.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 3u);
}

TEST_F(SafeAreaTest, IgnoredOffsetsKeepTheSize) {
    engine.SetSafeArea({40, 100, 1000, 1700});
    panel->AddConfigured<SafeArea>([](SafeArea& s) {
        s._needIgnoreX = true;
        s._needIgnoreY = true;
    });
    Frames(1);
    // The offsets go but the size stays, so the right anchor is 1000 / 1080 and not 1040 / 1080.
    ExpectAnchors({0, 0}, {1000 / 1080.0f, 1700 / 1920.0f});
    EXPECT_EQ(SafeArea::AppliedRect, (engine::RectF{0, 0, 1000, 1700}));
}

// Two engines made one after the other: the second's safe areas, scene-loader request and
// updater start as in a new run, and its safe areas do not listen to the banner list the first
// engine's ads service lent (that list is still alive here, its owner is not).
TEST(FrameStateOfAnEngine, TwoEnginesOneAfterTheOtherShareNothing) {
    engine::CallbackList<> bannerChanges;
    {
        engine::Engine first;
        first.SetSafeArea({40, 100, 1000, 1700});
        SafeArea::SetBannerSource(GameObject::Create("Ads"), &bannerChanges);
        GameObject::Create("Panel")->AddComponent<SafeArea>();
        GameObject::Create("AppStart")->AddComponent<Updater>();
        SceneLoader::sceneToLoad1 = "MathCrossGame";
        SceneLoader::FadeColor = engine::Color{1, 1, 1, 1};
        first.StepFrames(1);
        ASSERT_EQ(SafeArea::AppliedRect, (engine::RectF{40, 100, 1000, 1700}));
        ASSERT_EQ(bannerChanges.Count(), 1u);
        ASSERT_NE(Updater::Instance(), nullptr);
    }
    const size_t listeners = bannerChanges.Count();
    engine::Engine second;
    EXPECT_EQ(SafeArea::AppliedRect, (engine::RectF{0, 0, 0, 0}));
    EXPECT_EQ(SceneLoader::sceneToLoad1, "");
    EXPECT_EQ(SceneLoader::FadeColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Updater::Instance(), nullptr);
    GameObject::Create("Panel")->AddComponent<SafeArea>();
    second.StepFrames(1);
    EXPECT_EQ(bannerChanges.Count(), listeners);
    EXPECT_EQ(SafeArea::AppliedRect, (engine::RectF{0, 0, 1080, 1920}));
}

}  // namespace
}  // namespace morvik
