#include "engine/ui/FocusRing.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class FocusRingTest : public testing_support::EngineTest {
protected:
    FocusRingTest() {
        engine.SetScreenSize({1080, 1920});
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        ring = Make("FocusRing", canvas)->AddComponent<FocusRing>();
    }
    Button* ButtonAt(const std::string& name, Vec2 centre) {
        GameObject* go = Make(name, canvas);
        go->Rect().sizeDelta = {200, 100};
        go->Rect().SetPosition({centre.x, centre.y, 0});
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
    void Key(KeyCode key) {
        Input::QueueKey({key, true});
        Input::QueueKey({key, false});
        Frames(1);
    }

    EventSystem* system;
    GameObject* canvas;
    FocusRing* ring;
};

TEST_F(FocusRingTest, FramesTheKeyboardsSelectionOverEverythingAndLeavesAfterATap) {
    Button* first = ButtonAt("First", {300, 900});
    ButtonAt("Second", {700, 900});
    Frames(1);
    EXPECT_FALSE(ring->IsShown());

    Key(KeyCode::Right);
    ASSERT_EQ(system->CurrentSelectedGameObject(), first->Owner());
    EXPECT_TRUE(ring->IsShown());
    // Around the button with room to spare, drawn after it.
    Vec2 ringCorners[4], buttonCorners[4];
    ring->Owner()->Rect().GetWorldCorners(ringCorners);
    first->Owner()->Rect().GetWorldCorners(buttonCorners);
    EXPECT_LT(ringCorners[0].x, buttonCorners[0].x);
    EXPECT_LT(ringCorners[0].y, buttonCorners[0].y);
    EXPECT_GT(ringCorners[2].x, buttonCorners[2].x);
    EXPECT_GT(ringCorners[2].y, buttonCorners[2].y);
    EXPECT_GT(ring->Owner()->SiblingIndex(), first->Owner()->SiblingIndex());

    Key(KeyCode::Right);
    EXPECT_TRUE(ring->IsShown());
    Vec2 moved[4];
    ring->Owner()->Rect().GetWorldCorners(moved);
    EXPECT_GT(moved[0].x, ringCorners[0].x) << "the frame follows the selection";

    // A tap selects too, but the pupil who taps needs no frame.
    Input::QueuePointer({0, PointerPhase::Down, {300, 900}});
    Input::QueuePointer({0, PointerPhase::Up, {300, 900}});
    Frames(2);
    EXPECT_FALSE(ring->IsShown());
}

// The frame's dark band reads on light panels, its white line on deep buttons.
TEST_F(FocusRingTest, TheFrameStandsOutOnLightAndDarkAlike) {
    for (Color behind : {Color::White(), Color::Hex(0xFFF6E5), Color::Hex(0xF2A541)})
        EXPECT_GE(ContrastRatio(ring->band, behind), 3.0) << "band on a light colour";
    for (Color behind : {Color::Hex(0x1F6FA3), Color::Hex(0x2E7D32), Color::Hex(0x5F6670)})
        EXPECT_GE(ContrastRatio(ring->line, behind), 3.0) << "line on a deep colour";
    EXPECT_GE(ContrastRatio(ring->line, ring->band), 3.0);
}

}  // namespace
}  // namespace engine
