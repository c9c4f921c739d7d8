/*
 * Pins down the text helpers through literal inputs and expected outputs: time and plural texts,
 * trimming, marker search, tag removal and random picks. The table tests walk their cases in one
 * loop and stream the input into the failure message, so a failing row can be told from its
 * neighbours. The tests share no state and may run in any order. The random test mixes exact
 * answers with counts held to wide bounds, drawn from one generator seeded with 7.
 */
#include "frame/StringExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace morvik {
namespace {

TEST(StringExtensionsTest, SecondsToText) {
    struct Case {
        int seconds;
        bool withZero;
        const char* text;
    };
    // Minutes are not folded into hours: 6000 s / 60 gives "100:00". The flag pads only a
    // one-digit minute, while seconds have two digits in both modes.
    const Case cases[] = {{65, false, "1:05"},    {65, true, "01:05"},    {599, false, "9:59"},
                          {600, false, "10:00"},  {0, false, "0:00"},     {0, true, "00:00"},
                          {3599, false, "59:59"}, {6000, false, "100:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::SecondsToText(c.seconds, c.withZero), c.text) << c.seconds;
}

TEST(StringExtensionsTest, MinutesToText) {
    struct Case {
        int minutes;
        const char* text;
    };
    // The largest non-zero unit leads and the smaller ones stay even at zero: 1500 = 1440 + 60
    // gives "1d 1h 0m". Zero minutes give an empty text, not "0m".
    const Case cases[] = {{0, ""},
                          {59, "59m"},
                          {60, "1h 0m"},
                          {61, "1h 1m"},
                          {1440, "1d 0h 0m"},
                          {1500, "1d 1h 0m"},
                          {2999, "2d 1h 59m"}};
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::MinutesToText(c.minutes), c.text) << c.minutes;
}

TEST(StringExtensionsTest, FormatCountPicksThePluralForm) {
    struct Case {
        int count;
        const char* form;
    };
    // The last digit picks the form (21 like 1, 34 like 4), but 11 to 14 take "many", also behind
    // a hundred, as in 111 and 112. Of the negatives, -10 still gets "many" while -1 and -12 get
    // an empty text.
    const Case cases[] = {{1, "one"},    {21, "one"},   {101, "one"},  {2, "few"},   {4, "few"},
                          {34, "few"},   {5, "many"},   {0, "many"},   {11, "many"}, {14, "many"},
                          {111, "many"}, {112, "many"}, {-10, "many"}, {-1, ""},     {-12, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::FormatCount(c.count, "one", "few", "many"), c.form) << c.count;
}

TEST(StringExtensionsTest, TrimmingAndCutting) {
    using S = StringExtensions;
    EXPECT_EQ(S::RemoveInBegin("000120", '0'), "120");
    EXPECT_EQ(S::RemoveInEnd("1.500", '0'), "1.5");
    EXPECT_EQ(S::RemoveInEnd("000", '0'), "");
    // The cut falls at the last "/", and the separator goes too; a text without it comes back
    // whole.
    EXPECT_EQ(S::RemoveEndAfterSubstring("a/b/c.txt", "/"), "a/b");
    EXPECT_EQ(S::RemoveEndAfterSubstring("abc", "/"), "abc");
    // Both occurrences go, but the space on either side of "dua" stays.
    EXPECT_EQ(S::RemoveSubString("satu dua satu", "satu"), " dua satu");
    EXPECT_EQ(S::RemoveSubString("satu", "tiga"), "satu");
    EXPECT_EQ(S::ToUpperFirst("markah"), "Markah");
    EXPECT_EQ(S::ToUpperFirst(""), "");
    EXPECT_EQ(S::ToUpperFirst("1 biji"), "1 biji");
    EXPECT_TRUE(S::IsEmpty(""));
    EXPECT_FALSE(S::IsEmpty(" "));
}

TEST(StringExtensionsTest, SubStringsBetweenMarkers) {
    using S = StringExtensions;
    struct Case {
        const char* text;
        const char* begin;
        const char* end;
        const char* first;    // GetSubString
        const char* fromEnd;  // GetSubStringFromEnd
    };
    // With two pairs in the text, the two searches must differ ("x" and "y"); with one pair they
    // agree. A missing, reversed or empty pair gives an empty text from both.
    const Case cases[] = {
        {"<a>x</a><a>y</a>", "<a>", "</a>", "x", "y"},
        {"[1][2]", "[", "]", "1", "2"},
        {"key=value;", "=", ";", "value", "value"},
        {"no markers", "[", "]", "", ""},
        {"[open only", "[", "]", "", ""},
        {"[]", "[", "]", "", ""},
        {"]x[", "[", "]", "", ""},  // the end stands first: nothing ends after a begin
        {"x]", "x", "]", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S::GetSubString(c.text, c.begin, c.end), c.first) << c.text;
        EXPECT_EQ(S::GetSubStringFromEnd(c.text, c.begin, c.end), c.fromEnd) << c.text;
    }
    EXPECT_EQ(S::GetSubStringFromEnd("]abc", "a", "]"), "");  // the end at position 0

    int at = -1;
    // The search starts at index 4, past the first "<b>", so the second pair is found. The
    // reported position is that of the content, not of its marker: the second "<b>" fills 8 to 10,
    // so "22" starts at 11.
    EXPECT_EQ(S::GetSubString("<b>1</b><b>22</b>", "<b>", "</b>", 4, at), "22");
    EXPECT_EQ(at, 11);
    at = -1;
    // The text has 8 characters, so 50 lies past its end; that start and a negative one must give
    // an empty text.
    EXPECT_EQ(S::GetSubString("<b>1</b>", "<b>", "</b>", 50, at), "");
    EXPECT_EQ(S::GetSubString("<b>1</b>", "<b>", "</b>", -1, at), "");
    EXPECT_EQ(at, -1);  // untouched when nothing is found
}

TEST(StringExtensionsTest, RemoveTagHTML) {
    struct Case {
        const char* text;
        const char* tag;
        bool withMid;
        bool once;
        const char* result;
    };
    // With withMid the content goes along with its tags, without it only the tags go. The once
    // flag stops after the first pair, and a begin tag with attributes still counts as a tag.
    const Case cases[] = {
        {"a<b>bold</b>c", "b", true, false, "ac"},
        {"a<b>bold</b>c", "b", false, false, "aboldc"},
        {"<i x='1'>1</i>-<i>2</i>", "i", false, false, "1-2"},
        {"<i>1</i>-<i>2</i>", "i", true, true, "-<i>2</i>"},
        {"<i>1</i>-<i>2</i>", "i", true, false, "-"},
        {"<b>1</b><i>2</i>", "i", true, false, "<b>1</b>"},
        {"<b>unclosed", "b", true, false, "<b>unclosed"},  // no end to cut up to: left alone
        {"<b broken", "b", false, false, "<b broken"},
        {"plain", "b", true, false, "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::RemoveTagHTML(c.text, c.tag, c.withMid, c.once), c.result)
            << c.text;
    }
}

TEST(StringExtensionsTest, RandomCharactersAndShufflesKeepWholeLetters) {
    using S = StringExtensions;
    engine::Random random(7);
    EXPECT_EQ(S::GetRandomChar("", random), "?");
    // Four bytes but three letters, so a pick by byte would return half a letter.
    const std::string word = "k\xC3\xA9k";  // "kék": the middle letter is two bytes
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[S::GetRandomChar(word, random)];
    // Half a letter would show up here as an extra key.
    EXPECT_EQ(seen.size(), 2u);
    // One letter in three gives about 100 of 300 draws, and "k", standing twice, about 200; the
    // bounds leave room for chance.
    EXPECT_GT(seen["\xC3\xA9"], 60);  // about a third
    EXPECT_GT(seen["k"], 140);

    // Two letters swap half of the time.
    int swapped = 0;
    for (int i = 0; i < 1000; ++i) swapped += S::Shuffle("ab", random) == "ba";
    EXPECT_NEAR(swapped, 500, 80);
    std::string shuffled = S::Shuffle(word, random);
    // An equal size and an intact two-byte sequence together show that the shuffle moved letters,
    // not bytes.
    EXPECT_EQ(shuffled.size(), word.size());
    EXPECT_NE(shuffled.find("\xC3\xA9"), std::string::npos);
    EXPECT_EQ(S::Shuffle("", random), "");
}

}  // namespace
}  // namespace morvik
