#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Stored as its number, so changing a value here would change the meaning of saved text; names
// such as "Done" are refused on reading.
enum class Kind { None = 0, Started = 1, Done = 2 };

struct Entry {
    int32_t l = 0;
    Kind p = Kind::None;
    std::string c;
    CERIA_JSON_MEMBERS(Entry, l, p, c)
};

// Several defaults are not zero, so a member left at its default can be told from one that was
// reset.
struct Book {
    std::vector<Entry> Levels;
    std::string Name = "default";
    float Seconds = 1.5f;
    double Big = 0;
    bool Flag = true;
    uint8_t Small = 7;
    int64_t Wide = 0;
    std::vector<int32_t> Numbers;
    CERIA_JSON_MEMBERS(Book, Levels, Name, Seconds, Big, Flag, Small, Wide, Numbers)
};

// Private fields, declared to JSON in an order other than the class's own.
class Sealed {
public:
    Sealed() = default;
    Sealed(int32_t level, int32_t extra) : l(level), pp(extra) {}
    int32_t Level() const { return l; }
    int32_t Extra() const { return pp; }

private:
    int32_t l = 0;
    int32_t pp = 0;
    // Placed inside the class, so the mapping reaches the private fields. The order in this list,
    // not that of the declarations, decides the order in the text.
    CERIA_JSON_MEMBERS(Sealed, pp, l)
};

TEST(Json, MembersAreWrittenInDeclaredOrder) {
    Book book;
    book.Levels = {{1, Kind::Started, "X"}, {2, Kind::Done, ""}};
    book.Name = "a b";
    // Has to appear as 0.1. Widened to double first, it would be written with the digits
    // 0.10000000149011612.
    book.Seconds = 0.1f;
    book.Numbers = {3, -4};
    EXPECT_EQ(ToJsonText(book, JsonStyle::Compact),
              R"({"Levels":[{"l":1,"p":1,"c":"X"},{"l":2,"p":2,"c":""}],"Name":"a b",)"
              R"("Seconds":0.1,"Big":0.0,"Flag":true,"Small":7,"Wide":0,"Numbers":[3,-4]})");
    EXPECT_EQ(ToJsonText(Sealed(4, 9), JsonStyle::Compact), R"({"pp":9,"l":4})");
    EXPECT_EQ(ToJsonText(Sealed(4, 9), JsonStyle::Indented), "{\n    \"pp\": 9,\n    \"l\": 4\n}");
    // The members come in the opposite order to the list, which must not matter when reading.
    auto sealed = FromJsonText<Sealed>(R"({"l":5,"pp":8})", "sealed");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->Level(), 5);
    EXPECT_EQ(sealed->Extra(), 8);
}

TEST(Json, RoundTripKeepsEveryValue) {
    struct Case {
        const char* name;
        float seconds;
        double big;
        int64_t wide;
    };
    // JSON has no number for infinity, so the last row checks that the writer's form for it is one
    // the reader understands. It cannot be null, which is refused for a number further down.
    const Case cases[] = {
        {"ordinary", 12.3f, 2.5, 42},
        {"extremes", std::numeric_limits<float>::max(), -std::numeric_limits<double>::max(),
         std::numeric_limits<int64_t>::min()},
        {"smallest", std::numeric_limits<float>::denorm_min(),
         std::numeric_limits<double>::denorm_min(), std::numeric_limits<int64_t>::max()},
        {"infinite", std::numeric_limits<float>::infinity(),
         -std::numeric_limits<double>::infinity(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Book book;
        // Quotes and a line break have to be escaped and restored.
        book.Levels = {{-5, Kind::Done, "teks \"berpetik\" dan\nbaris baharu"}};
        book.Name = "Ceria \xE2\x9C\x93";
        book.Seconds = c.seconds;
        book.Big = c.big;
        book.Wide = c.wide;
        book.Flag = false;
        book.Small = 255;
        for (JsonStyle style : {JsonStyle::Compact, JsonStyle::Indented}) {
            auto back = FromJsonText<Book>(ToJsonText(book, style), "book");
            ASSERT_TRUE(back);
            EXPECT_EQ(back->Seconds, c.seconds);
            EXPECT_EQ(back->Big, c.big);
            EXPECT_EQ(back->Wide, c.wide);
            EXPECT_EQ(back->Name, book.Name);
            EXPECT_FALSE(back->Flag);
            EXPECT_EQ(back->Small, 255);
            ASSERT_EQ(back->Levels.size(), 1u);
            EXPECT_EQ(back->Levels[0].l, -5);
            EXPECT_EQ(back->Levels[0].p, Kind::Done);
            EXPECT_EQ(back->Levels[0].c, book.Levels[0].c);
        }
    }
    // Kept apart from the table because NaN is not equal to itself, so EXPECT_EQ would fail even
    // after a perfect round trip.
    Book nan;
    nan.Seconds = std::numeric_limits<float>::quiet_NaN();
    auto back = FromJsonText<Book>(ToJsonText(nan, JsonStyle::Compact), "nan");
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::isnan(back->Seconds));
}

TEST(Json, FloatsAreWrittenAsTheirShortestText) {
    // What settings and saves hold for a float, byte for byte as earlier builds wrote it.
    const std::pair<float, const char*> cases[] = {
        {1400.0f, "1400.0"},          {-0.0f, "-0.0"},
        {0.1f, "0.1"},                {2.5f, "2.5"},
        {123456.7f, "123456.7"},      {16777216.0f, "16777216.0"},
        {1e10f, "10000000000.0"},     {1e-7f, "1e-07"},
        {1e-45f, "1e-45"},            {std::numeric_limits<float>::max(), "3.4028235e+38"},
    };
    for (const auto& [value, text] : cases) {
        Book book;
        book.Seconds = value;
        const std::string written = ToJsonText(book, JsonStyle::Compact);
        EXPECT_NE(written.find(std::string(R"("Seconds":)") + text + ","), std::string::npos)
            << written;
        const auto back = FromJsonText<Book>(written, "book");
        ASSERT_TRUE(back);
        EXPECT_EQ(std::memcmp(&back->Seconds, &value, sizeof value), 0) << text;
    }
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    LogCapture log;
    // Defaults also hold one level down: the entry gives only l, so its p stays None. The unknown
    // member is skipped with its whole nested value, and nothing is logged.
    auto book = FromJsonText<Book>(R"({"Flag":false,"Extra":{"x":[1]},"Levels":[{"l":3}]})", "t");
    ASSERT_TRUE(book);
    EXPECT_FALSE(book->Flag);
    EXPECT_EQ(book->Name, "default");
    EXPECT_EQ(book->Seconds, 1.5f);
    EXPECT_EQ(book->Small, 7);
    ASSERT_EQ(book->Levels.size(), 1u);
    EXPECT_EQ(book->Levels[0].l, 3);
    EXPECT_EQ(book->Levels[0].p, Kind::None);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Json, IntegersWrittenAsWholeFloatsAreAccepted) {
    // The value counts, not the spelling: 1e3 is 1000 without a fraction. A number such as 1.5 is
    // still refused for an integer.
    auto book = FromJsonText<Book>(R"({"Small":2.0,"Wide":1e3,"Levels":[{"l":-7.0}]})", "t");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Small, 2);
    EXPECT_EQ(book->Wide, 1000);
    EXPECT_EQ(book->Levels[0].l, -7);
}

TEST(Json, UndecodableTextIsNoneWithAnErrorLineAndNeverThrows) {
    struct Case {
        const char* text;
        const char* expectedFragment;
    };
    // The out-of-range integers lie just past a limit: 256 for uint8_t, 2147483648 for int32_t and
    // 9223372036854775808 for int64_t. Likewise 3.4028236e38 is slightly above the largest float.
    // The fragments show how the path is built from the outside in, with array indices from zero:
    // "Levels: [1]: l:" is the member l of the second entry.
    const Case cases[] = {
        {"", "cannot parse"},
        {"{", "cannot parse"},
        {"not json", "cannot parse"},
        {R"({"Flag":true} trailing)", "cannot parse"},
        {"{\"Name\":\"\xFF\"}", "cannot parse"},
        {"[]", "expected an object"},
        {R"({"Flag":1})", "Flag: expected true or false"},
        {R"({"Name":5})", "Name: expected a text"},
        {R"({"Small":256})", "Small: integer out of range"},
        {R"({"Small":-1})", "Small: integer out of range"},
        {R"({"Wide":9223372036854775808})", "Wide: integer out of range"},
        {R"({"Wide":1e19})", "Wide: integer out of range"},
        {R"({"Levels":[{"l":2147483648}]})", "Levels: [0]: l: integer out of range"},
        {R"({"Levels":[{"l":0},{"l":1.5}]})", "Levels: [1]: l: expected an integer"},
        {R"({"Levels":[{"p":"Done"}]})", "Levels: [0]: p: expected an integer"},
        {R"({"Levels":{}})", "Levels: expected an array"},
        {R"({"Levels":[5]})", "Levels: [0]: expected an object"},
        {R"({"Seconds":1e39})", "Seconds: number out of range"},
        {R"({"Seconds":-3.4028236e38})", "Seconds: number out of range"},
        {R"({"Seconds":"fast"})", "Seconds: expected a number"},
        {R"({"Seconds":null})", "Seconds: expected a number"},
        {R"({"Numbers":[1,null]})", "Numbers: [1]: expected an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        std::optional<Book> book;
        // Assigned inside the macro, so that the result can still be checked after the call.
        EXPECT_NO_THROW(book = FromJsonText<Book>(c.text, "LevelsProgressData.json"));
        EXPECT_FALSE(book);
        EXPECT_TRUE(log.Has(LogLevel::Error, "LevelsProgressData.json"));
        EXPECT_TRUE(log.Has(LogLevel::Error, c.expectedFragment))
            << (log.Messages().empty() ? "" : log.Messages()[0]);
    }
}

TEST(Json, ParseSkipsAByteOrderMark) {
    // The first three bytes are the UTF-8 byte order mark, which the JSON grammar does not allow
    // before a value.
    auto json = ParseJson("\xEF\xBB\xBF{\"a\":1}", "bom");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"], 1);
}

TEST(Json, DumpReplacesInvalidUtf8WithAWarning) {
    Json value = {{"c", "ok\xFFok"}};
    LogCapture log;
    // The single bad byte becomes U+FFFD, which takes the three bytes EF BF BD, and the text
    // around it is kept. Writing goes on with a warning, whereas the same kind of byte makes
    // parsing fail.
    EXPECT_EQ(DumpJson(value, JsonStyle::Compact), "{\"c\":\"ok\xEF\xBF\xBDok\"}");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "U+FFFD"));
}

}  // namespace
}  // namespace engine
