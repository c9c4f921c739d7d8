#include "mathcross/views/CellView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/ReadableColors.h"
#include "mathcross/views/ViewsTestSupport.h"
#include "support/Contrast.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Color;
using engine::Int2;

constexpr Color Green{0, 1, 0, 1};
constexpr Color Yellow{1, 235.0f / 255, 4.0f / 255, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Black{0, 0, 0, 1};
constexpr Color DarkGreen{0, 0.4f, 0, 1};

struct Look {
    Color background;
    Color text;
};
const Look Fixed{Yellow, Black};
const Look FixedSolved{Green, Black};
const Look Loose{Green, DarkGreen};
// The number must stay readable on the red of a wrong equation.
const Look Wrong{Red, Black};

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
    for (Int2 square : {Int2{2, 0}, Int2{3, 0}, Int2{4, 0}})
        EXPECT_TRUE(OnSquare(square)->_wrongMark->ActiveSelf()) << square.ToString();
    EXPECT_FALSE(OnSquare({0, 0})->_wrongMark->ActiveSelf());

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
    EXPECT_FALSE(OnSquare({2, 0})->_wrongMark->ActiveSelf());

    // A tile taken back to the tray is never shown wrong.
    Drag(OnSquare({3, 0}), ScreenOf({-3, -3}));
    Settle();
    ExpectLook(InTray(SignEql), Loose);
}

// A colour-blind pupil must see a wrong equation too: its tiles shake once when it turns wrong
// and carry their mark; a tile that stays wrong does not shake again at the next check.
TEST_F(CellViewTest, AWrongEquationShakesItsTilesAndMarksThem) {
    StartPlanted();
    Drag(InTray(5), ScreenOf({2, 0}));
    Drag(InTray(SignEql), ScreenOf({3, 0}));
    CellView* three = InTray(3);
    Drag(three, ScreenOf({4, 0}));
    Frames(6, FRAME);
    float largest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        largest = std::max(largest, std::abs(three->Rect().RotationZ()));
        Frames(1, FRAME);
    }
    EXPECT_GT(largest, 3.0f) << "the wrong tile did not shake";
    Settle();
    EXPECT_NEAR(three->Rect().RotationZ(), 0, 1e-3f) << "the shake must end upright";
    EXPECT_TRUE(three->ShowsWrong());
    EXPECT_TRUE(three->_wrongMark->ActiveSelf());
    BoardModel().CheckCrossState();
    Frames(3, FRAME);
    EXPECT_NEAR(three->Rect().RotationZ(), 0, 1e-3f) << "a tile that stays wrong shook again";
}

TEST_F(CellViewTest, TilesShowTheSchoolSignsForTimesAndDivide) {
    StartPlanted(GridLevel({}));
    EXPECT_EQ(OnSquare({2, 1})->_valueTxt->text, "\u00D7");
    EXPECT_EQ(OnSquare({2, 1})->Model()->ValueString(), "x");
    EXPECT_EQ(OnSquare({0, 1})->_valueTxt->text, "+");
    EXPECT_EQ(OnSquare({3, 0})->_valueTxt->text, "=");
    EXPECT_EQ(CellView::DisplayText("/"), "\u00F7");
    EXPECT_EQ(CellView::DisplayText("12"), "12");
}

// The pupil's readable palette: fixed, placed and tray tiles and right and wrong ones each in
// their own colours; switching it repaints the tiles on screen at once.
TEST_F(CellViewTest, TheReadablePaletteRepaintsTheTilesOnScreen) {
    StartPlanted();
    Drag(InTray(5), ScreenOf({2, 0}));
    Drag(InTray(SignEql), ScreenOf({3, 0}));
    Settle();
    ReadableColors::Set(true);
    const CellView::TilePalette& palette = CellView::ReadablePalette;
    auto look = [](const CellView::TileColors& colors) { return Look{colors.Background, colors.Text}; };
    ExpectLook(OnSquare({0, 0}), look(palette.LockedUncorrect));
    ExpectLook(OnSquare({2, 0}), look(palette.UnlockedCorrect));
    ExpectLook(InTray(3), look(palette.InTray));
    Drag(InTray(3), ScreenOf({4, 0}));
    Settle();
    ExpectLook(OnSquare({4, 0}), look(palette.UnlockedUncorrect));
    Drag(OnSquare({2, 0}), ScreenOf({4, 0}));
    Settle();
    ExpectLook(OnSquare({0, 0}), look(palette.LockedCorrect));
    ExpectLook(OnSquare({4, 0}), look(palette.UnlockedCorrect));
    ReadableColors::Set(false);
    ExpectLook(OnSquare({0, 0}), FixedSolved);
    ExpectLook(InTray(1), Loose);
}

struct PaletteRow {
    const char* state;
    CellView::TileColors colors;
};
std::vector<PaletteRow> Rows(const CellView::TilePalette& palette) {
    return {{"locked, correct", palette.LockedCorrect},
            {"locked, not correct", palette.LockedUncorrect},
            {"placed, correct", palette.UnlockedCorrect},
            {"placed, not correct", palette.UnlockedUncorrect},
            {"in the tray", palette.InTray}};
}

// Every tile text of both palettes reads at 4.5 : 1 or more.
TEST(TilePaletteTest, TileTextsHaveEnoughContrast) {
    using testing_support::ContrastRatio;
    using testing_support::MIN_TEXT_CONTRAST;
    for (const auto& [name, palette] : {std::pair{"readable", &CellView::ReadablePalette},
                                        std::pair{"standard", &CellView::StandardPalette}}) {
        for (const PaletteRow& row : Rows(*palette)) {
            const double ratio = ContrastRatio(row.colors.Text, row.colors.Background);
            std::printf("%s palette, %s: %.2f : 1\n", name, row.state, ratio);
            EXPECT_GE(ratio, MIN_TEXT_CONTRAST) << name << " palette, " << row.state;
        }
    }
}

// What tells the readable palette's tiles apart is lightness, which every kind of colour
// blindness keeps: fixed, placed and tray tiles, and right and wrong placed ones.
TEST(TilePaletteTest, ReadableStatesDifferInLightness) {
    const CellView::TilePalette& p = CellView::ReadablePalette;
    struct Pair {
        const char* what;
        engine::Color a, b;
    };
    const Pair pairs[] = {
        {"fixed / placed", p.LockedUncorrect.Background, p.UnlockedCorrect.Background},
        {"fixed solved / placed", p.LockedCorrect.Background, p.UnlockedCorrect.Background},
        {"placed / tray", p.UnlockedCorrect.Background, p.InTray.Background},
        {"fixed / tray", p.LockedUncorrect.Background, p.InTray.Background},
        {"right / wrong", p.UnlockedCorrect.Background, p.UnlockedUncorrect.Background},
    };
    for (const Pair& pair : pairs)
        EXPECT_GE(testing_support::ContrastRatio(pair.a, pair.b), 1.5) << pair.what;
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
