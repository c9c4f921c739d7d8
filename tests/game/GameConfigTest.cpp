/*
 * Covers the way from a designer's text assets to a level: an order text is parsed into indices, a
 * lookup index is wrapped into that order, and the entry found there selects a level from the JSON
 * list. The order parser is tested alone first, then through the whole config with two order
 * types. Bad input must give an empty result and an error line in the log, so the tests capture
 * the log and compare both.
 */
#include "game/GameConfig.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace morvik {
namespace {

TEST(OrderAssetConfigTest, ParseOrderReadsEveryPieceInOrder) {
    struct Case {
        std::optional<std::string> text;
        std::vector<int32_t> expected;
        std::vector<std::string> badPieces;  // each reported in an error line
    };
    // Blanks and line breaks round a piece are dropped, but a blank inside it spoils it, as in "1
    // 2". One plus sign is allowed, two are not, and 2147483648 is one above the int32 maximum. An
    // empty text counts as one empty bad piece, while a missing asset is silent. Bad pieces are
    // skipped and the good ones keep their order.
    const std::vector<Case> cases = {
        {"3, 1 ,2", {3, 1, 2}, {}},
        {"2,0,1", {2, 0, 1}, {}},
        {" +4,\t-5\r\n,\n6 ", {4, -5, 6}, {}},
        {"2147483647,-2147483648",
         {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()},
         {}},
        {"7,", {7}, {""}},
        {"1,x,2", {1, 2}, {"x"}},
        {"1 2,3", {3}, {"1 2"}},
        {"2147483648,++1,+-1,0x10", {}, {"2147483648", "++1", "+-1", "0x10"}},
        {"", {}, {""}},
        {std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<no asset>"));
        // A new capture for each case, so the error lines of one case are not counted in the next.
        engine::LogCapture log;
        EXPECT_EQ(OrderAssetConfig::ParseOrder(c.text), c.expected);
        const auto errors = log.Messages(engine::LogLevel::Error);
        // Asserted rather than expected, because the loop below indexes badPieces by the number of
        // errors.
        ASSERT_EQ(errors.size(), c.badPieces.size());
        for (size_t i = 0; i < errors.size(); ++i) {
            // The quotes are part of the search: without them an empty piece would match in any
            // line.
            EXPECT_NE(errors[i].find("\"" + c.badPieces[i] + "\""), std::string::npos) << errors[i];
        }
    }
}

TEST(OrderAssetConfigTest, GetLevelIndexWrapsAndParsesLazily) {
    OrderAssetConfig order;
    // Three entries: index 4 wraps to 4 - 3 = 1 and finds 1, and index -1 wraps to the last entry,
    // 2.
    order.Asset = "3, 1 ,2";
    // Never initialised: the first lookup parses the asset.
    EXPECT_EQ(order.GetLevelIndex(4), 1);
    EXPECT_EQ(order.GetLevelIndex(0), 3);
    EXPECT_EQ(order.GetLevelIndex(-1), 2);

    OrderAssetConfig empty;
    // With no entries there is nothing to wrap by, and the answer is 0.
    EXPECT_EQ(empty.GetLevelIndex(5), 0);
    empty.Asset = "8,9";  // an empty order is parsed again at the next lookup
    EXPECT_EQ(empty.GetLevelIndex(1), 9);
}

// The smallest level type the config templates can read. Its equality lets whole lists and
// optionals be compared.
struct TestLevel {
    int32_t Number = 0;
    std::string Name;
    bool operator==(const TestLevel&) const = default;
    CERIA_JSON_MEMBERS(TestLevel, Number, Name)
};

class LevelsGameConfigTest : public ::testing::Test {
protected:
    // The level numbers start at 10, so a level's number cannot be mistaken for its position in
    // the list. The two orders differ in length to show that wrapping goes by the order, not by
    // the number of levels.
    LevelsGameConfigTest() {
        config.LevelsTextAsset =
            R"({"Levels":[{"Number":10,"Name":"a"},{"Number":11,"Name":"b"},{"Number":12,"Name":"c"}]})";
        OrderAssetConfig levels;
        levels.Type = OrderAssetType::Levels;
        levels.Asset = "2,0,1";
        OrderAssetConfig daily;
        daily.Type = OrderAssetType::Daily;
        daily.Asset = "1";
        config.OrdersAssets = {levels, daily};
    }

    // Reduces a level to its number and keeps "no level" apart from any number.
    static std::optional<int32_t> Number(const std::optional<TestLevel>& level) {
        if (!level) return std::nullopt;
        return level->Number;
    }

    LevelsGameConfig config;
    engine::LogCapture log;
};

TEST_F(LevelsGameConfigTest, LevelsComeThroughTheOrderOfTheirType) {
    // Index 5 of the Levels order wraps to 5 - 3 = 2, whose entry is 1, and position 1 in the list
    // holds number 11. The Daily order has one entry, so 0 and 7 both lead to that same level.
    const std::vector<std::tuple<int64_t, OrderAssetType, int32_t>> cases = {
        {0, OrderAssetType::Levels, 12}, {1, OrderAssetType::Levels, 10},
        {5, OrderAssetType::Levels, 11}, {0, OrderAssetType::Daily, 11},
        {7, OrderAssetType::Daily, 11},
    };
    for (const auto& [index, type, expected] : cases) {
        EXPECT_EQ(Number(config.GetLevelModel<TestLevel>(index, type)), expected)
            << index << " " << engine::ToText(type);
    }
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(LevelsGameConfigTest, TheTextIsReadAgainOnEveryCall) {
    EXPECT_EQ(Number(config.GetLevelModel<TestLevel>(1, OrderAssetType::Levels)), 10);
    config.LevelsTextAsset = R"({"Levels":[{"Number":1},{"Number":2},{"Number":3}]})";
    // Entry 1 of the order is 0, so the first level of the new text is expected; a kept parse
    // would still answer 10.
    EXPECT_EQ(Number(config.GetLevelModel<TestLevel>(1, OrderAssetType::Levels)), 1);
}

TEST_F(LevelsGameConfigTest, DesignerMistakesGiveNoLevelAndAnErrorLine) {
    struct Case {
        const char* name;
        std::optional<std::string> levelsText;
        OrderAssetType type;
    };
    // The value 7 matches neither order in the config. The remaining cases have a valid order and
    // fail at the levels text: empty, malformed, wrongly typed or absent.
    const std::vector<Case> cases = {
        {"no order of that type", R"({"Levels":[{"Number":1}]})", static_cast<OrderAssetType>(7)},
        {"empty levels list", R"({"Levels":[]})", OrderAssetType::Levels},
        {"not JSON", "{Levels:", OrderAssetType::Levels},
        {"wrong kind", R"({"Levels":[{"Number":"one"}]})", OrderAssetType::Levels},
        {"no levels asset", std::nullopt, OrderAssetType::Levels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise an error line from an earlier case would satisfy the last check for this one.
        log.Clear();
        config.LevelsTextAsset = c.levelsText;
        EXPECT_EQ(config.GetLevelModel<TestLevel>(0, c.type), std::nullopt);
        EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty());
    }
}

TEST(LangLevelsModelTest, ReadsLevelsAndLanguages) {
    auto model = engine::FromJsonText<LangLevelsModel<TestLevel>>(
        R"({"Levels":[{"Number":4,"Name":"x"}],"Langs":["ms","en"]})", "test");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Levels, (std::vector<TestLevel>{{4, "x"}}));
    EXPECT_EQ(model->Langs, (std::vector<std::string>{"ms", "en"}));
    // Writing the model back must give the same text, with members in the same sequence and no
    // added spaces.
    EXPECT_EQ(engine::ToJsonText(*model, engine::JsonStyle::Compact),
              R"({"Levels":[{"Number":4,"Name":"x"}],"Langs":["ms","en"]})");
}

}  // namespace
}  // namespace morvik
