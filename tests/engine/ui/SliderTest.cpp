// The slider through pointer input, and from code; and masks clipping drawing and the pointer.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Render.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class SliderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.SetScreenSize({1080, 1920});
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        Make("EventSystem")->AddComponent<EventSystem>();
    }

    // A slider 800 wide at the centre: background, slide area (700 wide) with a handle, fill.
    Slider* MakeSlider(float min, float max, bool whole) {
        GameObject* root = Make("NumberOfPlayers", canvas);
        root->Rect().sizeDelta = {800, 120};
        root->AddComponent<Image>();
        GameObject* fill = Make("Fill", root);
        fill->Rect().SetAnchors({0, 0}, {1, 1});
        fill->Rect().sizeDelta = {0, 0};
        GameObject* area = Make("HandleSlideArea", root);
        area->Rect().SetAnchors({0, 0}, {1, 1});
        area->Rect().sizeDelta = {-100, 0};
        GameObject* handle = Make("Handle", area);
        handle->Rect().sizeDelta = {100, 140};
        handle->AddComponent<Image>();
        return root->AddConfigured<Slider>([&](Slider& s) {
            s.minValue = min;
            s.maxValue = max;
            s.wholeNumbers = whole;
            s.fillRect = fill;
            s.handleRect = handle;
        });
    }

    void Press(Vec2 screen) {
        Input::QueuePointer({0, PointerPhase::Down, screen});
        Frames(1);
        Input::QueuePointer({0, PointerPhase::Up, screen});
        Frames(1);
    }

    GameObject* canvas = nullptr;
};

TEST_F(SliderTest, PressAndDragSetWholeValuesAndEveryChangeIsHeardOnce) {
    Slider* slider = MakeSlider(1, 4, true);
    std::vector<float> heard;
    slider->onValueChanged += [&](float v) { heard.push_back(v); };
    EXPECT_EQ(slider->Value(), 1);

    // The slide area runs from x 240 to 840 on screen: 1 at its left end, 4 at its right.
    Press({840, 960});
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_FLOAT_EQ(slider->handleRect->Rect().anchorMin.x, 1);
    EXPECT_FLOAT_EQ(slider->fillRect->Rect().anchorMax.x, 1);
    Press({840, 960});  // same value: not heard again

    Input::QueuePointer({0, PointerPhase::Down, {300, 960}});  // 1.3 rounds to 1
    Frames(1);
    for (float x : {400.0f, 500.0f, 560.0f}) {
        Input::QueuePointer({0, PointerPhase::Move, {x, 960}});
        Frames(1);
    }
    Input::QueuePointer({0, PointerPhase::Up, {560, 960}});
    Frames(1);
    EXPECT_EQ(slider->Value(), 3);  // 560 is 0.53 of the way: 2.6 rounds to 3
    EXPECT_EQ(heard, (std::vector<float>{4, 1, 2, 3}));
}

TEST_F(SliderTest, CodeClampsRoundsAndMovesTheHandle) {
    Slider* slider = MakeSlider(1, 4, true);
    slider->SetValue(2.5f);  // halves to even
    EXPECT_EQ(slider->Value(), 2);
    slider->SetValue(99);
    EXPECT_EQ(slider->Value(), 4);
    slider->SetValueWithoutNotify(-5);
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_FLOAT_EQ(slider->handleRect->Rect().anchorMax.x, 0);
    slider->interactable = false;
    Press({840, 960});
    EXPECT_EQ(slider->Value(), 1);
}

// A 400 × 400 viewport with a mask at the centre and a 1000-high list inside it.
TEST_F(SliderTest, MaskClipsItsDescendantsDrawingAndPointer) {
    GameObject* viewport = Make("Viewport", canvas);
    viewport->Rect().sizeDelta = {400, 400};
    viewport->AddComponent<Image>();
    viewport->AddComponent<RectMask2D>();
    GameObject* content = Make("Content", viewport);
    content->Rect().sizeDelta = {400, 1000};
    content->AddComponent<Image>();
    auto* label = Make("Label", content)->AddComponent<Text>();
    label->text = "Soalan";
    GameObject* outside = Make("Outside", canvas);
    outside->Rect().anchoredPosition = {0, 700};
    outside->AddComponent<Image>();

    DrawList list;
    BuildDrawList(engine.Scenes(), engine.ScreenSize(), list);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_FALSE(list.commands[0].clipped) << "the mask's own graphic is not clipped";
    for (int i : {1, 2}) {
        ASSERT_TRUE(list.commands[i].clipped);
        EXPECT_EQ(list.commands[i].clipRect, (RectF{340, 760, 400, 400}));
    }
    EXPECT_FALSE(list.commands[3].clipped);

    // The content reaches above the viewport, but there it catches nothing.
    EXPECT_EQ(EventSystem::Raycast({540, 960}), content);
    EXPECT_EQ(EventSystem::Raycast({540, 1300}), nullptr);

    // Nested masks intersect; masks that do not overlap hide everything below them.
    GameObject* inner = Make("Inner", content);
    inner->Rect().sizeDelta = {200, 200};
    inner->Rect().anchoredPosition = {300, 0};
    inner->AddComponent<RectMask2D>();
    Make("Deep", inner)->AddComponent<Image>();
    EXPECT_EQ(MaskClipAt(inner->Child(0))->width, 0);
    BuildDrawList(engine.Scenes(), engine.ScreenSize(), list);
    EXPECT_EQ(list.commands.size(), 4u);
}

}  // namespace
}  // namespace engine
