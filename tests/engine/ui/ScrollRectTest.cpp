#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

class ScrollRectTest : public EngineTest {
protected:
    ScrollRectTest() {
        engine.SetScreenSize({1080, 1920});
        Make("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        view = Make("View", canvas);
        view->Rect().sizeDelta = {400, 400};
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        list = Make("Content", view);
        list->Rect().SetAnchors({0, 1}, {1, 1});  // a list hanging from the top
        list->Rect().pivot = {0.5f, 1};
        list->Rect().sizeDelta = {0, 1000};
        scroll->content = Handle<GameObject>(list);
    }
    // The content's top edge measured down from the viewport's top edge.
    float TopOffset() const {
        Vec2 listCorners[4], viewCorners[4];
        list->Rect().GetWorldCorners(listCorners);
        view->Rect().GetWorldCorners(viewCorners);
        return viewCorners[1].y - listCorners[1].y;
    }
    void Drag(Vec2 from, Vec2 to) {
        Input::QueuePointer({0, PointerPhase::Down, from});
        Input::QueuePointer({0, PointerPhase::Move, (from + to) * 0.5f});
        Input::QueuePointer({0, PointerPhase::Move, to});
        Input::QueuePointer({0, PointerPhase::Up, to});
        Frames(1);
    }
    GameObject* view;
    GameObject* list;
    ScrollRect* scroll;
};

TEST_F(ScrollRectTest, DragsMoveTheContentWithinItsBounds) {
    const Vec2 centre{540, 960};
    // The whole movement counts, the part before the drag began included.
    Drag(centre, centre + Vec2{80, 200});
    EXPECT_FLOAT_EQ(TopOffset(), -200);
    EXPECT_FLOAT_EQ(list->Rect().anchoredPosition.x, 0);  // not scrollable sideways
    Drag(centre, centre + Vec2{0, 2000});
    EXPECT_FLOAT_EQ(TopOffset(), -600);  // the bottom edges meet
    Drag(centre, centre - Vec2{0, 3000});
    EXPECT_FLOAT_EQ(TopOffset(), 0);  // the top edges meet

    // Content shorter than the window rests at its top.
    list->Rect().sizeDelta = {0, 100};
    list->Rect().anchoredPosition = {0, -50};
    scroll->Clamp();
    EXPECT_FLOAT_EQ(TopOffset(), 0);
}

TEST_F(ScrollRectTest, TheMouseWheelScrollsWhatLiesUnderTheMouseWithinItsBounds) {
    auto wheel = [&](Vec2 at, float lines) {
        Input::QueueScroll({{0, lines}, at});
        Frames(1);
    };
    const Vec2 centre{540, 960};
    wheel(centre, -1);  // towards the pupil: further down the list
    EXPECT_FLOAT_EQ(TopOffset(), -scroll->scrollSensitivity);
    wheel(centre, 1);
    EXPECT_FLOAT_EQ(TopOffset(), 0);
    wheel(centre, 3);  // past the top: held there
    EXPECT_FLOAT_EQ(TopOffset(), 0);
    wheel(centre, -50);
    EXPECT_FLOAT_EQ(TopOffset(), -600);  // the bottom edges meet
    wheel({100, 100}, 2);  // outside the view: nothing to scroll there
    EXPECT_FLOAT_EQ(TopOffset(), -600);
}

}  // namespace
}  // namespace engine
