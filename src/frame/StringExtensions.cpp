/*
 * Builds display texts and cuts strings apart, with each function returning a new string and
 * leaving its input unchanged. Clock texts get their zero padding from Digits, while GetRandomChar
 * and Shuffle first split the text with CodePoints. The marker functions search for byte positions
 * and copy or erase what lies between them, testing for a failed search before a position is used.
 */
#include "frame/StringExtensions.h"

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "frame/ListExtensions.h"

namespace morvik {

std::string StringExtensions::GetSceneName(int index) {
    std::string path = engine::Engine::Current().Scenes().ScenePathByBuildIndex(index);
    if (path.empty()) return {};
    return engine::SceneManager::NameFromPath(path);
}

}  // namespace morvik

namespace morvik {

namespace {

// C#'s "D<digits>" form: at least `digits` digits, the sign in front.
std::string Digits(int value, int digits) {
    // Widened first because the lowest int has no positive counterpart of its own type. The
    // padding counts digits alone, so -5 with two digits gives "-05".
    const int64_t wide = value;
    std::string text = engine::ToText(wide < 0 ? -wide : wide);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return wide < 0 ? "-" + text : text;
}

// The code points of a UTF-8 text, each as its own string.
std::vector<std::string> CodePoints(std::string_view text) {
    std::vector<std::string> points;
    for (char c : text) {
        // A continuation byte has 10 as its top bits and joins the piece before it: in C3 A9, C3
        // starts a piece and A9 is appended. A stray one at the very start opens its own piece,
        // since back() needs a non-empty list.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !points.empty()) {
            points.back() += c;
        } else {
            points.emplace_back(1, c);
        }
    }
    return points;
}

}  // namespace

std::string StringExtensions::SecondsToText(int seconds, bool withZero) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    const int minuteDigits = withZero || seconds >= 600 ? 2 : 1;
    return Digits(minutes, minuteDigits) + ":" + Digits(rest, 2);
}

std::string StringExtensions::MinutesToText(int minutes) {
    const int days = minutes / 1440;
    const int hours = minutes / 60 - 24 * days;
    const int rest = minutes % 60;
    std::string text;
    if (minutes >= 1440) text += engine::ToText(days) + "d ";
    // A non-empty text means days were written, so zero hours are kept: 1445 gives "1d 0h 5m".
    if (hours > 0 || !text.empty()) text += engine::ToText(hours) + "h ";
    if (rest > 0 || !text.empty()) text += engine::ToText(rest) + "m";
    return text;
}

std::string StringExtensions::FormatCount(int count, const std::string& one, const std::string& few,
                                          const std::string& many) {
    // The teens must be tested before the last digit: 112 leaves 12 here and takes `many`, while
    // 122 leaves 22, goes on and takes `few`.
    const int lastTwo = count % 100;
    if (lastTwo >= 10 && lastTwo <= 19) return many;
    const int last = count % 10;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    if (last == 0 || (last >= 5 && last <= 9)) return many;
    return {};
}

std::string StringExtensions::RemoveInBegin(std::string_view text, char ch) {
    const size_t first = text.find_first_not_of(ch);
    // A text that is empty or holds nothing but `ch` gives npos, on which substr would throw.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string StringExtensions::RemoveInEnd(std::string_view text, char ch) {
    const size_t last = text.find_last_not_of(ch);
    // Adding one turns the index into a length: trimming '0' from "1.500" finds the last other
    // character at 2 and keeps three.
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string StringExtensions::GetRandomChar(std::string_view text, engine::Random& random) {
    // Returns before the draw, so an empty text leaves the generator untouched.
    if (text.empty()) return "?";
    const auto points = CodePoints(text);
    return points[random.Range(0, static_cast<int32_t>(points.size()))];
}

std::string StringExtensions::RemoveEndAfterSubstring(std::string_view text, std::string_view sub) {
    const size_t at = text.rfind(sub);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string StringExtensions::RemoveSubString(std::string_view text, std::string_view removeStr) {
    std::string result(text);
    const size_t at = result.find(removeStr);
    if (!removeStr.empty() && at != std::string::npos) result.erase(at, removeStr.size());
    return result;
}

std::string StringExtensions::GetSubString(std::string_view text, std::string_view begin,
                                           std::string_view end) {
    int ignored = 0;
    return GetSubString(text, begin, end, 0, ignored);
}

std::string StringExtensions::GetSubString(std::string_view text, std::string_view begin,
                                           std::string_view end, int startIndex, int& resultIndex) {
    if (startIndex < 0 || static_cast<size_t>(startIndex) > text.size()) return {};
    const size_t b = text.find(begin, static_cast<size_t>(startIndex));
    if (b == std::string_view::npos) return {};
    const size_t start = b + begin.size();
    const size_t e = text.find(end, start);
    if (e == std::string_view::npos) return {};
    // This is the position just after `begin`, written only on success. Passing it back finds the
    // next part: in "a[b][c]" the first call gives "b" and 2, and a call from 2 gives "c" and 5.
    resultIndex = static_cast<int>(start);
    return std::string(text.substr(start, e - start));
}

std::string StringExtensions::GetSubStringFromEnd(std::string_view text, std::string_view begin,
                                                  std::string_view end) {
    const size_t e = text.rfind(end);
    if (e == std::string_view::npos || e == 0 || e < begin.size()) return {};
    // The second argument is the latest start that lets `begin` end by `e`, and the check above
    // keeps the subtraction from wrapping. In "a[b][c]" `end` is found at 6 and `begin` at 4,
    // which gives "c".
    const size_t b = text.rfind(begin, e - begin.size());
    if (b == std::string_view::npos) return {};
    const size_t start = b + begin.size();
    return std::string(text.substr(start, e - start));
}

std::string StringExtensions::RemoveTagHTML(std::string_view text, std::string_view tag,
                                            bool withMid, bool once) {
    std::string result(text);
    // Left without its '>' so that tags with attributes match too.
    const std::string open = "<" + std::string(tag);
    const std::string closeStart = "</" + std::string(tag);
    const std::string close = closeStart + ">";
    const int passes = once ? 1 : 50;
    for (int pass = 0; pass < passes; ++pass) {
        const size_t start = result.find(open);
        if (start == std::string::npos) break;
        if (withMid) {
            const size_t closing = result.find(close, start);
            if (closing == std::string::npos) break;
            result.erase(start, closing + close.size() - start);
            continue;
        }
        const size_t openEnd = result.find('>', start);
        if (openEnd == std::string::npos) break;
        result.erase(start, openEnd + 1 - start);
        // Searched afresh because the erase has shifted the text. Without a closing tag the
        // opening one stays removed and the next pass goes on, so "<b>x" gives "x".
        const size_t closing = result.find(closeStart);
        if (closing == std::string::npos) continue;
        const size_t closingEnd = result.find('>', closing);
        if (closingEnd != std::string::npos) result.erase(closing, closingEnd + 1 - closing);
    }
    return result;
}

std::string StringExtensions::Shuffle(std::string_view text, engine::Random& random) {
    auto points = CodePoints(text);
    ListExtensions::Shuffle(points, random);
    std::string result;
    result.reserve(text.size());
    for (const auto& point : points) result += point;
    return result;
}

std::string StringExtensions::ToUpperFirst(std::string_view text) {
    std::string result(text);
    // The range test leaves digits, capitals and the bytes of multi-byte letters as they are.
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = result[0] - 'a' + 'A';
    return result;
}

}  // namespace morvik
