// Text measuring: how large a label's text is when laid out at a font size, so labels can report
// their preferred width and height and layouts can size them. The platform record
// (core/PlatformServices.h) names the measurer: the SDL backend fills in one that asks the real
// font; without one (headless runs, tests, the ARM build without a font stack) an approximate
// measurer answers. The approximate one is a pure function of its arguments, so headless layouts
// are the same on every machine.
// Sizes are in the same units as the font size (the label's local units).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Ui.h"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The size of `text` laid out at `fontSize`: the widest line and the height of all lines.
    // With `wrapWidth` > 0 lines break between words so that none is wider than `wrapWidth`
    // unless a single word is; "\n" always breaks. An empty text measures (0, 0).
    virtual Vec2 Measure(std::string_view text, int fontSize, FontStyle style, float wrapWidth) = 0;

    // The platform record's measurer, or the approximate one when the record has none.
    static TextMeasurer& Current();
};

// Greedy line breaking shared by every measurer and by the renderer, so what is measured is what
// is drawn: "\n" ends a line; with `wrapWidth` > 0 a line takes words while `widthOf` of the line
// stays within `wrapWidth` (a word wider than that stands alone on its line). Lines are views into
// `text`, without the spaces at a break.
std::vector<std::string_view> BreakLines(std::string_view text, float wrapWidth,
                                         const std::function<float(std::string_view)>& widthOf);

// The widest of `lines` and their total height at `lineHeight` each.
Vec2 MeasureLines(const std::vector<std::string_view>& lines, float lineHeight,
                  const std::function<float(std::string_view)>& widthOf);

// Every character advances by a fixed share of the font size (a space less, bold a little more);
// a line is 1.2 font sizes high. Characters are UTF-8 code points, so "é" counts once.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    static constexpr float CHAR_ADVANCE = 0.5f;
    static constexpr float SPACE_ADVANCE = 0.25f;
    static constexpr float BOLD_FACTOR = 1.05f;
    static constexpr float LINE_HEIGHT = 1.2f;

    Vec2 Measure(std::string_view text, int fontSize, FontStyle style, float wrapWidth) override;
};

}  // namespace engine
