/*
 * Checks the effect that flies resource icons from the object that caused a change to that
 * resource's counter. Build puts the counter, the source button, the model icon and the effect on
 * the canvas; a test then changes a resource and steps frames by hand. The tests find the icons
 * through the children of the effect's object and follow their number, activity, position and
 * scale over time.
 */
#include "menus/FlyResource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "menus/MenusTestSupport.h"

namespace morvik::menus {
namespace {

class FlyResourceTest : public testing_support::MenusTest {
protected:
    // A coin counter at (800, 1700), a button at (200, 300), and the effect with the Bezier
    // animation configured by `configure`.
    template <typename Configure>
    void Build(Configure&& configure) {
        StartResources();
        counter = Make("Counter", canvas);
        counter->Rect().SetPosition({800, 1700, 0});
        button = Make("Button", canvas);
        button->Rect().SetPosition({200, 300, 0});
        // The model is a child of the canvas, not of the effect's object, so Icons() does not
        // count it.
        engine::GameObject* model = Make("CoinIcon", canvas);
        model->AddComponent<engine::Image>();
        auto* prefab = model->AddComponent<ImageResourceIcon>();
        engine::GameObject* host = Make("Fly", canvas);
        animation = host->AddConfigured<FlyAnimationBezier>(configure);
        fly = host->AddConfigured<FlyResource>([&](FlyResource& f) {
            f._destinations = {FlyResourceDestination("coin", counter)};
            f._prefab = prefab;
            f._flyAnimation = animation;
        });
        modelObject = model;
    }
    void Build() {
        Build([](FlyAnimationBezier&) {});
    }

    // The icons under the effect's object, spawned and not yet destroyed.
    std::vector<engine::GameObject*> Icons() const {
        // A destroyed object can stay among the children for a while, hence the check. The
        // pointers are good until a frame destroys an icon, so ask again after stepping.
        std::vector<engine::GameObject*> icons;
        for (auto& child : fly->Owner()->Children())
            if (!child->IsDestroyPending()) icons.push_back(child.get());
        return icons;
    }
    int ActiveIcons() const {
        int active = 0;
        // An icon waiting for its turn exists but is inactive; it becomes active when its flight
        // starts.
        for (auto* icon : Icons()) active += icon->ActiveSelf() ? 1 : 0;
        return active;
    }

    engine::GameObject* counter = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* modelObject = nullptr;
    FlyAnimationBezier* animation = nullptr;
    FlyResource* fly = nullptr;
};

TEST_F(FlyResourceTest, ModelIconIsHiddenAtCreation) {
    Build();
    EXPECT_FALSE(modelObject->ActiveSelf());
}

struct CountCase {
    const char* id;
    double change;
    bool withSource;
    size_t icons;
};

class FlyResourceCounts : public FlyResourceTest,
                          public ::testing::WithParamInterface<CountCase> {};

TEST_P(FlyResourceCounts, SpawnsOneIconPerWholeUnitUpToTheCap) {
    Build();
    const CountCase& c = GetParam();
    resources->ChangeResource(c.id, c.change, c.withSource ? button : nullptr);
    EXPECT_EQ(Icons().size(), c.icons);
    for (auto* icon : Icons()) {
        EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, coinSprite);
        EXPECT_EQ(icon->GetComponent<ImageResourceIcon>()->ResourceId(), "coin");
    }
}

// The count is the change rounded down and capped at 10: 1.9 gives 1, 0.5 gives 0 and 25 gives 10.
// A loss, a change without a source and a resource without a destination give none.
INSTANTIATE_TEST_SUITE_P(
    Changes, FlyResourceCounts,
    ::testing::Values(CountCase{"coin", 3, true, 3}, CountCase{"coin", 25, true, 10},
                      CountCase{"coin", 10, true, 10}, CountCase{"coin", 1.9, true, 1},
                      CountCase{"coin", 0.5, true, 0}, CountCase{"coin", -5, true, 0},
                      CountCase{"coin", 3, false, 0}, CountCase{"spin", 3, true, 0}));

TEST_F(FlyResourceTest, ChangeWithoutSourceStillUpdatesTheBalanceAtOnce) {
    Build();
    resources->ChangeResource("coin", 50);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(resources->GetResourceValue("coin"), 50);
}

// Three coins: icons start at 0, 0.1 and 0.2 s, each flies 0.5 s and is gone on arrival.
TEST_F(FlyResourceTest, IconsStartStaggeredAndAreDestroyedOnArrival) {
    Build();
    resources->ChangeResource("coin", 3, button);
    std::vector<engine::GameObject*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    for (auto* icon : icons) EXPECT_EQ(icon->Rect().Position(), button->Rect().Position());

    const float frame = 0.05f;
    // (frames stepped, icons active, icons alive)
    struct Expect {
        int frames;
        int active;
        size_t alive;
    };
    // One frame is 0.05 s, so icons start at frames 0, 2 and 4 and land ten frames later, at 10,
    // 12 and 14. After frame 11 the first is gone and the other two are in flight.
    const Expect timeline[] = {{0, 1, 3},  {1, 1, 3},  {2, 2, 3},  {4, 3, 3}, {9, 3, 3},
                               {10, 2, 2}, {11, 2, 2}, {12, 1, 1}, {14, 0, 0}};
    int stepped = 0;
    for (const Expect& e : timeline) {
        // Steps just the frames since the previous row, so rows must be in ascending order; the
        // first row checks the state before a frame has run.
        Frames(e.frames - stepped, frame);
        stepped = e.frames;
        SCOPED_TRACE(testing::Message() << "after " << e.frames << " frames");
        EXPECT_EQ(ActiveIcons(), e.active);
        EXPECT_EQ(Icons().size(), e.alive);
    }
}

TEST_F(FlyResourceTest, StraightLineWithEqualEasesAndScaleThroughTheMiddle) {
    Build([](FlyAnimationBezier& a) {
        a._fromScale = {0.5f, 0.5f, 1};
        a._midScale = {2, 2, 1};
        a._toScale = {1, 1, 1};
    });
    resources->ChangeResource("coin", 1, button);
    engine::GameObject* icon = Icons().at(0);
    EXPECT_EQ(icon->Rect().localScale, engine::Vec3(0.5f, 0.5f, 1));
    Frames(5, 0.05f);  // half the flight
    engine::Vec3 at = icon->Rect().Position();
    // Midway between button and counter: (200 + 800) / 2 = 500 and (300 + 1700) / 2 = 1000.
    EXPECT_NEAR(at.x, 500, 1e-2);
    EXPECT_NEAR(at.y, 1000, 1e-2);
    EXPECT_NEAR(icon->Rect().localScale.x, 2, 1e-4);
    Frames(4, 0.05f);
    // Nine of ten frames: 300 + 1400 * 0.9 = 1560, which is 140 short of the counter.
    EXPECT_NEAR(icon->Rect().Position().y, 1700 - 140, 1e-2);
    Frames(1, 0.05f);
    EXPECT_TRUE(Icons().empty());
}

// The vertical part follows _easeX and the horizontal part _easeY, not the other way round.
TEST_F(FlyResourceTest, UnequalEasesBendThePathOnTheirOwnAxes) {
    Build([](FlyAnimationBezier& a) {
        a._easeX = engine::Ease::InQuad;
        a._easeY = engine::Ease::Linear;
    });
    resources->ChangeResource("coin", 1, button);
    engine::GameObject* icon = Icons().at(0);
    Frames(5, 0.05f);
    engine::Vec3 at = icon->Rect().Position();
    EXPECT_NEAR(at.x, 200 + 600 * 0.5f, 1e-2);
    // InQuad gives 0.25 at half time, so y is 300 + 1400 * 0.25 = 650 while x is at its linear
    // midpoint, 500.
    EXPECT_NEAR(at.y, 300 + 1400 * engine::Evaluate(engine::Ease::InQuad, 0.5f), 1e-2);
}

TEST_F(FlyResourceTest, DisabledEffectSpawnsNothingAndFlightsUnderWayGoOn) {
    Build();
    resources->ChangeResource("coin", 2, button);
    fly->SetEnabled(false);
    resources->ChangeResource("coin", 2, button);
    EXPECT_EQ(Icons().size(), 2u);
    // The second icon starts at 0.1 s and lands at 0.6 s, so 0.65 s see both flights through.
    Frames(13, 0.05f);
    EXPECT_TRUE(Icons().empty());
    fly->SetEnabled(true);
    resources->ChangeResource("coin", 1, button);
    EXPECT_EQ(Icons().size(), 1u);
}

TEST_F(FlyResourceTest, FireworkAnimationLeavesItsIconsInPlace) {
    Build();
    auto* firework = fly->Owner()->AddComponent<FlyAnimationFirework>();
    // Replaced after Build, which works because the effect uses the animation this field holds
    // when a change arrives. This one neither moves nor destroys the icons, so both are still
    // there after 3 s.
    fly->_flyAnimation = firework;
    resources->ChangeResource("coin", 2, button);
    Frames(60, 0.05f);
    ASSERT_EQ(Icons().size(), 2u);
    EXPECT_EQ(Icons()[1]->Rect().Position(), button->Rect().Position());
}

}  // namespace
}  // namespace morvik::menus
