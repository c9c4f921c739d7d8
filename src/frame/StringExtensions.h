// Text helpers shared by the framework: clock and duration texts, plural forms, trimming and
// cutting texts at markers, removing simple HTML tags, and random picks and shuffles.
//
// Texts are UTF-8. Operations that pick or move characters (GetRandomChar, Shuffle) work on
// whole code points, so a multi-byte letter is never cut in two; the others work on exact
// substrings and never read outside the text.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace morvik {

class StringExtensions {
public:
    // The name of the scene at a build index: what lies between the last "/" and the last "."
    // of its path; empty for an index outside the build list.
    static std::string GetSceneName(int index);

    // "m:ss", or "mm:ss" with `withZero` or from ten minutes on: 65 → "1:05", "01:05".
    static std::string SecondsToText(int seconds, bool withZero);
    // Days, hours and minutes, each part written once a larger one was: 60 → "1h 0m",
    // 1500 → "1d 1h 0m", 0 → "".
    static std::string MinutesToText(int minutes);
    // The plural form for `count`: `one` for 1, 21, 31…, `few` for 2–4, 22–24…, `many` for the
    // rest and for 11–19 of every hundred; empty for a negative count not ending in 0.
    static std::string FormatCount(int count, const std::string& one, const std::string& few,
                                   const std::string& many);

    static std::string RemoveInBegin(std::string_view text, char ch);
    static std::string RemoveInEnd(std::string_view text, char ch);
    // A character at a random position (one draw); "?" for an empty text.
    static std::string GetRandomChar(std::string_view text,
                                     engine::Random& random = engine::Random::Shared());
    // The text before the last `sub`; the whole text when `sub` does not occur.
    static std::string RemoveEndAfterSubstring(std::string_view text, std::string_view sub);
    // The text without the first `removeStr`.
    static std::string RemoveSubString(std::string_view text, std::string_view removeStr);
    // The text between the first `begin` and the next `end` after it; empty when either is
    // missing.
    static std::string GetSubString(std::string_view text, std::string_view begin,
                                    std::string_view end);
    // The same from `startIndex` on; on success `resultIndex` receives where the part starts.
    // A start outside the text finds nothing.
    static std::string GetSubString(std::string_view text, std::string_view begin,
                                    std::string_view end, int startIndex, int& resultIndex);
    // The text between the last `begin` that ends before the last `end`, and that `end`; empty
    // when either is missing or `end` stands at the start.
    static std::string GetSubStringFromEnd(std::string_view text, std::string_view begin,
                                           std::string_view end);
    // Removes "<tag …>…</tag>" with its content (`withMid`) or only the tags around it, pass by
    // pass (at most 50, or one with `once`) while "<tag" occurs. A pass that finds no end to
    // what it would remove stops.
    static std::string RemoveTagHTML(std::string_view text, std::string_view tag, bool withMid,
                                     bool once);
    // The characters in a random order, shuffled as lists are.
    static std::string Shuffle(std::string_view text,
                               engine::Random& random = engine::Random::Shared());
    static bool IsEmpty(std::string_view text) { return text.empty(); }
    // The first letter in upper case (for letters of the Latin alphabet).
    static std::string ToUpperFirst(std::string_view text);
};

}  // namespace morvik
