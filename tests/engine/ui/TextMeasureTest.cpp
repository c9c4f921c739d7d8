#include "engine/ui/TextMeasure.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/PlatformSwap.h"

namespace engine {
namespace {

using testing_support::EngineTest;

// Every byte one unit wide, so line breaks are easy to follow.
float ByteWidth(std::string_view line) {
    return static_cast<float>(line.size());
}

TEST(BreakLinesTest, BreaksBetweenWordsAndAtNewlines) {
    struct Case {
        const char* text;
        float wrapWidth;
        std::vector<std::string_view> lines;
    };
    // A width of 0 turns wrapping off, but newlines still break. The limit is inclusive: "satu
    // dua" is 8 bytes and fits at 8, while at 7 each word gets its own line.
    const Case cases[] = {
        {"", 10, {}},
        {"satu dua tiga", 0, {"satu dua tiga"}},
        {"satu dua tiga", 8, {"satu dua", "tiga"}},
        {"satu dua tiga", 7, {"satu", "dua", "tiga"}},
        {"panjangsekali dua", 5, {"panjangsekali", "dua"}},  // a long word stands alone
        {"a\n\nb", 0, {"a", "", "b"}},
        {"  a   b  ", 3, {"a", "b"}},  // spaces at breaks go
        {"ab cd\nef", 100, {"ab cd", "ef"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BreakLines(c.text, c.wrapWidth, ByteWidth), c.lines)
            << '"' << c.text << "\" at " << c.wrapWidth;
    }
}

// The literal for "é" is split before the "a" because a hex escape would otherwise take that
// letter as another digit.
TEST(ApproximateTextMeasurerTest, WidthFollowsCodePointsAndHeightFollowsLines) {
    ApproximateTextMeasurer m;
    const float size = 40;
    const float advance = ApproximateTextMeasurer::CHAR_ADVANCE * size;
    const float line = ApproximateTextMeasurer::LINE_HEIGHT * size;
    EXPECT_EQ(m.Measure("", 40, FontStyle::Normal, 0), (Vec2{0, 0}));
    Vec2 plain = m.Measure("abcd", 40, FontStyle::Normal, 0);
    EXPECT_FLOAT_EQ(plain.x, 4 * advance);
    EXPECT_FLOAT_EQ(plain.y, line);
    // "é" is two bytes but one character.
    EXPECT_FLOAT_EQ(m.Measure("\xC3\xA9"
                              "a",
                              40, FontStyle::Normal, 0)
                        .x,
                    2 * advance);
    EXPECT_GT(m.Measure("abcd", 40, FontStyle::Bold, 0).x, plain.x);
    // Wrapped to the width of one word, two words take two lines.
    Vec2 wrapped = m.Measure("abcd efgh", 40, FontStyle::Normal, 4 * advance);
    // The width is that of the widest line, not of the whole text.
    EXPECT_FLOAT_EQ(wrapped.x, 4 * advance);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * line);
}

// Returns a fixed size and remembers the wrap width it was given; −1 means it was not called yet.
class FixedMeasurer : public TextMeasurer {
public:
    Vec2 Measure(std::string_view, int, FontStyle, float wrapWidth) override {
        lastWrap = wrapWidth;
        return {123, 45};
    }
    float lastWrap = -1;
};

class TextPreferredSizeTest : public EngineTest {};

TEST_F(TextPreferredSizeTest, LabelsAskTheInstalledMeasurer) {
    auto* label = Make("Label")->AddComponent<Text>();
    label->text = "Markah";
    label->Owner()->Rect().sizeDelta = {300, 80};
    const float approximate = label->PreferredWidth();
    EXPECT_GT(approximate, 0);

    FixedMeasurer fixed;
    {
        testing_support::PlatformSwap platform(
            [&fixed](PlatformServices& p) { p.textMeasurer = &fixed; });
        EXPECT_EQ(label->PreferredWidth(), 123);
        EXPECT_EQ(fixed.lastWrap, 0);  // width is measured unwrapped
        EXPECT_EQ(label->PreferredHeight(), 45);
        EXPECT_EQ(fixed.lastWrap, 300);  // height wraps to the rectangle
        label->wrap = false;
        label->PreferredHeight();
        EXPECT_EQ(fixed.lastWrap, 0);
    }
    EXPECT_EQ(label->PreferredWidth(), approximate);
}

}  // namespace
}  // namespace engine
