#include "engine/ui/TextMeasure.h"

#include <algorithm>

#include "engine/core/PlatformServices.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {

ApproximateTextMeasurer& Approximate() {
    static ApproximateTextMeasurer measurer;
    return measurer;
}

// Leading bytes only: continuation bytes (10xxxxxx) belong to the code point before them.
bool StartsCodePoint(char c) {
    // "é" is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

TextMeasurer& TextMeasurer::Current() {
    TextMeasurer* installed = Platform::Installed().textMeasurer;
    return installed ? *installed : Approximate();
}

std::vector<std::string_view> BreakLines(std::string_view text, float wrapWidth,
                                         const std::function<float(std::string_view)>& widthOf) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    size_t paragraphStart = 0;
    while (true) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
        std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            // Words are runs between spaces; a line is the span from its first word's start to
            // its last word's end.
            size_t lineStart = std::string_view::npos;
            size_t lineEnd = 0;
            size_t pos = 0;
            while (pos < paragraph.size()) {
                size_t wordStart = paragraph.find_first_not_of(' ', pos);
                if (wordStart == std::string_view::npos) break;
                size_t wordEnd = paragraph.find(' ', wordStart);
                if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
                // A paragraph's first word is taken unmeasured, so an overlong word cannot produce
                // an empty line before it. Later words are measured together with the whole line
                // so far, inner spaces included.
                if (lineStart == std::string_view::npos) {
                    lineStart = wordStart;
                } else if (widthOf(paragraph.substr(lineStart, wordEnd - lineStart)) > wrapWidth) {
                    lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
                    lineStart = wordStart;
                }
                lineEnd = wordEnd;
                pos = wordEnd;
            }
            // Flushes the last line. A paragraph that is empty or all spaces still adds an empty
            // line, so it counts towards the height.
            lines.push_back(lineStart == std::string_view::npos
                                ? paragraph.substr(0, 0)
                                : paragraph.substr(lineStart, lineEnd - lineStart));
        }
        // A final "\n" ends before text.size(), so one more round adds an empty last line: "a\n"
        // gives two lines.
        if (paragraphEnd == text.size()) break;
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

Vec2 MeasureLines(const std::vector<std::string_view>& lines, float lineHeight,
                  const std::function<float(std::string_view)>& widthOf) {
    float width = 0;
    for (auto line : lines) width = std::max(width, widthOf(line));
    return {width, lineHeight * static_cast<float>(lines.size())};
}

Vec2 ApproximateTextMeasurer::Measure(std::string_view text, int fontSize, FontStyle style,
                                      float wrapWidth) {
    const float size = static_cast<float>(std::max(fontSize, 0));
    const float bold = style == FontStyle::Bold ? BOLD_FACTOR : 1.0f;
    auto widthOf = [size, bold](std::string_view line) {
        float advance = 0;
        for (char c : line) {
            if (!StartsCodePoint(c)) continue;
            advance += c == ' ' ? SPACE_ADVANCE : CHAR_ADVANCE;
        }
        return advance * size * bold;
    };
    // At size 10, regular style and wrap width 25, "aa bb cc" breaks after "aa bb" (22.5 wide), as
    // all three words need 35; the result is (22.5, 24).
    return MeasureLines(BreakLines(text, wrapWidth, widthOf), size * LINE_HEIGHT, widthOf);
}

// Declared with the label in Ui.h; measured here so the label needs no font knowledge.
float Text::PreferredWidth() const {
    return TextMeasurer::Current().Measure(text, fontSize, fontStyle, 0).x;
}

float Text::PreferredHeight() const {
    // Without wrapping or an owner there is no width to wrap to, and 0 makes lines break at "\n"
    // only.
    const float wrapWidth = wrap && Owner() ? Rect().Size().x : 0.0f;
    return TextMeasurer::Current().Measure(text, fontSize, fontStyle, wrapWidth).y;
}

}  // namespace engine
