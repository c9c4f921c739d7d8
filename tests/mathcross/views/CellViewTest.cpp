#include "mathcross/views/CellView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "mathcross/views/ViewsTestSupport.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Color;
using engine::Int2;

constexpr Color Green{0, 1, 0, 1};
constexpr Color Yellow{1, 235.0f / 255, 4.0f / 255, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Black{0, 0, 0, 1};
constexpr Color DarkGreen{0, 0.5f, 0, 1};

struct Look {
    Color background;
    Color text;
};
const Look Fixed{Yellow, Black};
const Look FixedSolved{Green, Black};
const Look Loose{Green, DarkGreen};
const Look Wrong{Red, Red};

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

class CellViewTest : public MathCrossSceneTest {
protected:
    void ExpectLook(CellView* view, const Look& look) {
        ASSERT_NE(view, nullptr);
        const std::string what =
            view->Model()->ValueString() + " on " + view->Model()->CurrentIndex.ToString();
        ExpectColor(view->_bgImage->color, look.background, what + " background");
        ExpectColor(view->_valueTxt->color, look.text, what + " text");
    }
};

TEST_F(CellViewTest, TilesShowTheirTextAndTheirState) {
    StartPlanted();
    for (CellView* view : scene.view->AllCellsViews())
        EXPECT_EQ(view->_valueTxt->text, view->Model()->ValueString());
    ExpectLook(OnSquare({0, 0}), Fixed);
    ExpectLook(InTray(SignEql), Loose);
    ExpectLook(InTray(3), Loose);

    // 2 + 5 = 3 is complete and wrong: the placed tiles are red, the fixed ones stay yellow.
    Drag(InTray(5), ScreenOf({2, 0}));
    Drag(InTray(SignEql), ScreenOf({3, 0}));
    Drag(InTray(3), ScreenOf({4, 0}));
    Settle();
    ExpectLook(OnSquare({0, 0}), Fixed);
    ExpectLook(OnSquare({1, 0}), Fixed);
    ExpectLook(OnSquare({2, 0}), Wrong);
    ExpectLook(OnSquare({3, 0}), Wrong);
    ExpectLook(OnSquare({4, 0}), Wrong);
    ExpectLook(OnSquare({4, 1}), Fixed);

    // Swapping 5 and 3 solves it: the fixed tiles of that equation turn green, the placed ones
    // show green with dark-green text; the unfinished vertical equation keeps its fixed tiles
    // yellow.
    Drag(OnSquare({2, 0}), ScreenOf({4, 0}));
    Settle();
    ExpectLook(OnSquare({0, 0}), FixedSolved);
    ExpectLook(OnSquare({1, 0}), FixedSolved);
    ExpectLook(OnSquare({2, 0}), Loose);
    ExpectLook(OnSquare({3, 0}), Loose);
    ExpectLook(OnSquare({4, 0}), Loose);
    ExpectLook(OnSquare({4, 1}), Fixed);
    ExpectLook(OnSquare({4, 4}), Fixed);

    // A tile taken back to the tray is never shown wrong.
    Drag(OnSquare({3, 0}), ScreenOf({-3, -3}));
    Settle();
    ExpectLook(InTray(SignEql), Loose);
}

TEST_F(CellViewTest, ALampLockedTileTakesTheFixedColours) {
    StartPlanted();
    for (int32_t value : {SignEql, 5, 3}) {
        CellView* view = InTray(value);
        ASSERT_NE(view, nullptr);
        Drag(view, ScreenOf({static_cast<float>(view->Model()->CorrectIndex.x),
                             static_cast<float>(view->Model()->CorrectIndex.y)}));
    }
    Settle();
    CellView* one = InTray(1);
    ExpectLook(one, Loose);
    ASSERT_TRUE(Game().UseHint("LampHint"));
    Settle();
    // The lamp's tile completes the board: every tile is correct, the lamp's one now fixed.
    EXPECT_TRUE(one->Model()->IsLocked);
    ExpectLook(one, FixedSolved);
    ExpectLook(OnSquare({2, 0}), Loose);
}

TEST_F(CellViewTest, MovesEndWhereTheyAreSentAndADragStopsARunningMove) {
    StartPlanted();
    CellView* view = InTray(3);
    const engine::Vec3 start = view->Rect().LocalPosition();
    view->ToLocalPosition(start + engine::Vec3{300, 0, 0}, 0.3f);
    view->ToScale({2, 2, 1}, 0.2f);
    Settle();
    EXPECT_NEAR(view->Rect().LocalPosition().x, start.x + 300, 1e-3f);
    EXPECT_FLOAT_EQ(view->Rect().localScale.x, 2);

    // A drag that starts while a long move runs: the finger wins at once.
    view->ToLocalPosition(start, 2.0f);
    Frames(2, FRAME);
    Press(view);
    const engine::Vec2 held = ScreenOf({-2, 7});
    MoveTo(held);
    EXPECT_NEAR(view->Rect().WorldCenter().x, held.x, 0.01f);
    EXPECT_NEAR(view->Rect().WorldCenter().y, held.y, 0.01f);
    Release(held);
}

}  // namespace
}  // namespace morvik::mathcross::test_support
