/*
 * Checks the text helpers that put quotes around bare keys in compact JSON-like strings. Two
 * general helpers insert a symbol before or after each match, and the game-specific ones quote
 * single characters from a fixed set.
 */
#include "frame/JsonExtensions.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

// The ignore text suppresses an insertion when it stands directly before the match: in "aa" with
// "a" ignored, only the first gets a dash. Inserted text is not searched again, so "aaa" ends at
// six letters. An empty search text changes nothing.
TEST(JsonExtensions, InsertBeforeEachOccurrence) {
    struct Case {
        const char* str;
        const char* find;
        const char* insert;
        const char* ignore;
        const char* expected;
    };
    const Case cases[] = {
        {"{r:1,c:2}", ":", "\"", "", "{r\":1,c\":2}"},
        {"a:b", "a", "\"", "", "\"a:b"},
        {"xa\"a", "a", "\"", "\"", "x\"a\"a"},
        {"aaa", "a", "a", "", "aaaaaa"},
        {"abab", "ab", "<", "", "<ab<ab"},
        {"aa", "a", "-", "a", "-aa"},
        {"none here", "z", "\"", "", "none here"},
        {"", "a", "\"", "", ""},
        {"abc", "", "\"", "", "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonExtensions::AddedSymbolBeforeSymbol(c.str, c.find, c.insert, c.ignore),
                  c.expected)
            << c.str << " / " << c.find;
    }
}

// The insertion goes one character after the start of a match, even for longer matches: "abc"
// becomes "a-bc". Here ignore looks at what follows that character.
TEST(JsonExtensions, InsertOneCharacterAfterEachOccurrenceStart) {
    struct Case {
        const char* str;
        const char* find;
        const char* insert;
        const char* ignore;
        const char* expected;
    };
    const Case cases[] = {
        {"{r:1}", "r", "\"", "", "{r\":1}"},    {"ab", "b", "\"", "", "ab\""},
        {"r\"r:", "r", "\"", "\"", "r\"r\":"},  {"aaa", "a", "a", "", "aaaaaa"},
        {"abcabc", "abc", "-", "", "a-bca-bc"}, {"", "a", "\"", "", ""},
        {"abc", "", "\"", "", "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonExtensions::AddedSymbolAfterSymbol(c.str, c.find, c.insert, c.ignore),
                  c.expected)
            << c.str << " / " << c.find;
    }
}

TEST(JsonExtensions, QuotesForTheCompactGameTexts) {
    EXPECT_EQ(JsonExtensions::AddedQuotesMazeGame("{r:1}"), "{\"r\":1}");
    EXPECT_EQ(JsonExtensions::AddedQuotesMazeGame("{x:2,y:3}"), "{\"x\":2,\"y\":3}");
    // Every listed character is quoted wherever it stands; others stay as they are.
    EXPECT_EQ(JsonExtensions::AddedQuotesMazeGame("ab"), "ab");
    EXPECT_EQ(JsonExtensions::AddedQuotesMazeGame("ed"), "\"e\"d");

    EXPECT_EQ(JsonExtensions::AddedQuotesPipesGame("{a:1}"), "{\"a\":1}");
    // Neighbouring listed characters are quoted one by one, not as a single key.
    EXPECT_EQ(JsonExtensions::AddedQuotesPipesGame("ab1Z"), "\"a\"\"b\"1Z");
    EXPECT_EQ(JsonExtensions::AddedQuotesPipesGame("aa"), "\"a\"\"a\"");
}

}  // namespace
}  // namespace morvik
