#include "mathcross/game/LevelSaveModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/core/Log.h"
#include "mathcross/game/MathCrossGameSupport.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Int2;

// Correct is the square the tile belongs on and current the one it stands on; they differ for a
// misplaced tile.
CellPtr MakeCell(int32_t value, Int2 correct, Int2 current, bool locked) {
    auto cell = std::make_shared<Cell>(value, correct);
    cell->SetCurrentIndex(current);
    cell->IsLocked = locked;
    // Set to true so that a test can tell a tile that was read from one that was written: the flag
    // is absent from the text and comes back false.
    cell->SetIsCorrect(true);  // never written
    return cell;
}

// "1+2=3" along x, with the 2 in the tray and the 3 standing on the 2's square.
LevelSaveModel SmallModel() {
    // The numbers must agree with each other, because reading checks them: the five grid squares
    // fill the 5 by 1 board, and the four board tiles and one tray tile have those squares as
    // their correct ones. The equation does not hold as the tiles stand, but it does once they are
    // home, which is enough for a valid saved game.
    LevelSaveModel model;
    model.BoardSize = {5, 1};
    model.PocketSize = 1;
    model.Seconds = 42;
    model.Difficult = LevelDifficult::Susah;
    model.RewardResource = 3;
    model.GridIndexes = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    model.RewardsIndexes = {{4, 0}};
    model.BoardCells = {MakeCell(1, {0, 0}, {0, 0}, true), MakeCell(SignAdd, {1, 0}, {1, 0}, true),
                        MakeCell(SignEql, {3, 0}, {3, 0}, true),
                        MakeCell(3, {4, 0}, {2, 0}, false)};
    model.PocketCells = {MakeCell(2, {2, 0}, {2, 0}, false)};
    return model;
}


// The text of a game saved before hints were counted and moves kept.
constexpr const char* TextWithoutComforts =
    R"({"BoardSize":{"x":5,"y":1},"PocketSize":1,"Seconds":42,"Difficult":3,"RewardResource":3,)"
    R"("GridIndexes":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":3,"y":0},{"x":4,"y":0}],)"
    R"("RewardsIndexes":[{"x":4,"y":0}],"BoardCells":[)"
    R"({"CorrectIndex":{"x":0,"y":0},"CurrentIndex":{"x":0,"y":0},"Value":1,"IsLocked":true},)"
    R"({"CorrectIndex":{"x":1,"y":0},"CurrentIndex":{"x":1,"y":0},"Value":-100,"IsLocked":true},)"
    R"({"CorrectIndex":{"x":3,"y":0},"CurrentIndex":{"x":3,"y":0},"Value":-96,"IsLocked":true},)"
    R"({"CorrectIndex":{"x":4,"y":0},"CurrentIndex":{"x":2,"y":0},"Value":3,"IsLocked":false}],)"
    R"("PocketCells":[)"
    R"({"CorrectIndex":{"x":2,"y":0},"CurrentIndex":{"x":2,"y":0},"Value":2,"IsLocked":false}]})";

TEST(LevelSaveModelTest, TheTextIsCompactWithMembersInOrder) {
    std::string expected = TextWithoutComforts;
    // The two later members go in just before the closing brace, so this also fixes their place at
    // the end of the text.
    expected.insert(expected.size() - 1, R"(,"HintsUsed":0,"UndoSteps":[])");
    EXPECT_EQ(SmallModel().ToText(), expected);
    LevelSaveModel model = SmallModel();
    // One move with two tiles. The first has no earlier square, and its From member is left out
    // rather than written as null.
    model.UndoSteps = {{{{4, 0}, std::nullopt}, {{2, 0}, Int2{4, 0}}}};
    EXPECT_NE(model.ToText().find(
                  R"("UndoSteps":[[{"Tile":{"x":4,"y":0}},{"Tile":{"x":2,"y":0},"From":{"x":4,"y":0}}]])"),
              std::string::npos);
}

TEST(LevelSaveModelTest, HintsAndMovesComeBackAndAnOlderTextHasNone) {
    LevelSaveModel model = SmallModel();
    model.HintsUsed = 2;
    model.UndoSteps = {{{{4, 0}, std::nullopt}}, {{{4, 0}, Int2{4, 0}}, {{2, 0}, Int2{2, 0}}}};
    const auto read = LevelSaveModel::FromText(model.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HintsUsed, 2);
    EXPECT_EQ(read->UndoSteps, model.UndoSteps);

    // The older text must read without a single message, since the two absent members are a normal
    // case and take 0 and an empty list.
    engine::LogCapture log;
    const auto older = LevelSaveModel::FromText(TextWithoutComforts);
    ASSERT_TRUE(older);
    EXPECT_EQ(Snapshot(*older), Snapshot(SmallModel()));
    EXPECT_EQ(older->HintsUsed, 0);
    EXPECT_TRUE(older->UndoSteps.empty());
    EXPECT_TRUE(log.Messages().empty());
}

// Undo steps are a comfort, so a bad one costs the undo history and one log line, not the game.
// Each text spoils a different rule: the level is 5 by 1, so (9, 0) belongs to no tile and (0, 3)
// lies off the grid.
TEST(LevelSaveModelTest, MovesThatDoNotFitTheLevelDropAloneAndTheGameStays) {
    // A tile no square owns, a square off the grid, a tile twice in one move, an empty move.
    for (const char* steps : {R"([[{"Tile":{"x":9,"y":0}}]])",
                              R"([[{"Tile":{"x":4,"y":0},"From":{"x":0,"y":3}}]])",
                              R"([[{"Tile":{"x":4,"y":0}},{"Tile":{"x":4,"y":0}}]])", "[[]]"}) {
        SCOPED_TRACE(steps);
        std::string text = TextWithoutComforts;
        text.insert(text.size() - 1, std::string(R"(,"UndoSteps":)") + steps);
        engine::LogCapture log;
        const auto read = LevelSaveModel::FromText(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(Snapshot(*read), Snapshot(SmallModel()));
        EXPECT_TRUE(read->UndoSteps.empty());
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    // A negative hint count is no saved game.
    std::string text = TextWithoutComforts;
    // Unlike the undo steps, a bad hint count refuses the whole text.
    text.insert(text.size() - 1, R"(,"HintsUsed":-1)");
    engine::LogCapture log;
    EXPECT_FALSE(LevelSaveModel::FromText(text));
}

TEST(LevelSaveModelTest, ReadingGivesBackTheRecordWithFreshTiles) {
    const LevelSaveModel model = SmallModel();
    const auto read = LevelSaveModel::FromText(model.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(Snapshot(*read), Snapshot(model));
    // The source tiles were all marked correct, so false here shows that the mark is not carried
    // over; whoever loads a game has to work it out again.
    for (const CellPtr& cell : read->BoardCells) EXPECT_FALSE(cell->IsCorrect());
    // Compares pointers, not values: the model that was read shares no first tile with the one
    // written.
    EXPECT_NE(read->BoardCells[0], model.BoardCells[0]);
}

TEST(LevelSaveModelTest, UnknownMembersAndAByteOrderMarkAreAccepted) {
    std::string text = SmallModel().ToText();
    text.insert(1, R"("Comment":"kept by an older version",)");
    // The three bytes in front are the UTF-8 byte order mark, which some editors add when a file
    // is saved.
    const auto read = LevelSaveModel::FromText("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(read);
    EXPECT_EQ(Snapshot(*read), Snapshot(SmallModel()));
}

TEST(LevelSaveModelTest, TheTextIsTheSerialisersCompactForm) {
    const std::string text = SmallModel().ToText();
    auto json = engine::ParseJson(text, "test");
    ASSERT_TRUE(json);
    // Parsing and dumping again must give the same bytes, which pins member order, spacing and
    // number format to the serialiser's.
    EXPECT_EQ(engine::DumpJson(*json, engine::JsonStyle::Compact), text);
}

// An unknown member is skipped whatever it holds, so the text reads exactly when it is JSON; the
// engine's serialiser is the judge of that.
TEST(LevelSaveModelTest, AnUnknownMemberIsReadExactlyWhenItIsJson) {
    // The expected result is not listed per value but asked of ParseJson. That matters for the
    // borderline entries, such as numbers beyond the range of a double, lone surrogates and
    // invalid UTF-8, where the two readers could easily disagree.
    const std::vector<std::string> values = {
        "1", "-0", "1.5e-3", "2E+8", "1E400", "-1e400", "1e-400", "0.0e999", "0.001e310",
        "1" + std::string(400, '0'), "1.7976931348623159e308", "[]", "{}", "[1,[2,{\"a\":null}]]",
        "true", "false", "null", " { \"k\" : [ 1 , 2 ] } ",
        R"("a\"b\\\/\b\f\n\r\t\u00e9\ud83d\ude00")", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"",
        // Not JSON:
        "01", "-", "1.", ".5", "1e", "+1", "[1,]", "{\"a\":1,}", R"("\x")", R"("\ud800")",
        R"("\udc00")", R"("\ud800\u0041")", R"("\u12G4")", "\"\xC3\"", "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"a\tb\"", "tru", "nul", "[", "{\"a\"}",
        "{1:2}", "\"open", ""};
    const std::string valid = SmallModel().ToText();
    for (const std::string& value : values) {
        // substr(1) removes the opening brace of the valid text, so the extra member comes first
        // and the reader must get past it to reach the known ones.
        const std::string text = "{\"Extra\":" + value + "," + valid.substr(1);
        engine::LogCapture log;
        const bool isJson = engine::ParseJson(text, "test").has_value();
        EXPECT_EQ(LevelSaveModel::FromText(text).has_value(), isJson) << value;
    }
}

TEST(LevelSaveModelTest, EscapedMemberNamesAreTheirNames) {
    std::string text = SmallModel().ToText();
    // 11 is the length of the quoted name, nine letters and two quotes. The escapes spell B and S,
    // so the member must be matched after decoding, not by its raw text.
    text.replace(text.find("\"BoardSize\""), 11, R"("\u0042oard\u0053ize")");
    const auto read = LevelSaveModel::FromText(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->BoardSize, (Int2{5, 1}));
}

TEST(LevelSaveModelTest, DeepNestingAndRepeatedMembersAreRefused) {
    const std::string valid = SmallModel().ToText();
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // The first tile's square with its x given twice: the line names where.
    std::string nested = valid;
    nested.replace(nested.find(R"("CurrentIndex":{"x":)"), 20, R"("CurrentIndex":{"x":9,"x":)");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"Extra\":" + deep + "," + valid.substr(1), "nested too deeply"},
        {"{\"Seconds\":1," + valid.substr(1), "Seconds: given twice"},
        {nested, "BoardCells[0]: CurrentIndex: x: given twice"},
        {valid + " x", "expected end of input"},
    };
    for (const auto& [text, fragment] : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(LevelSaveModel::FromText(text));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, fragment)) << fragment;
    }
}

TEST(LevelSaveModelTest, TheErrorLineNamesWhereTheFaultIs) {
    using engine::Json;
    // Each edit leaves well-formed JSON with one fault, paired with a piece of the message it must
    // cause. The path in the message leads to the fault, down to the array index. The reward
    // square moves to y = 7 on a board one row high, and the last edit turns the tray's 2 into a
    // sign, so no number is left for that place in the equation.
    const std::vector<std::pair<std::function<void(Json&)>, std::string>> cases = {
        {[](Json& j) { j["BoardSize"].erase("y"); }, "BoardSize: missing member y"},
        {[](Json& j) { j.erase("Seconds"); }, "missing member Seconds"},
        {[](Json& j) { j["PocketCells"][0].erase("IsLocked"); },
         "PocketCells[0]: missing member IsLocked"},
        {[](Json& j) { j["BoardCells"][3]["CurrentIndex"]["x"] = "2"; },
         "BoardCells[3]: CurrentIndex: x:"},
        {[](Json& j) { j["GridIndexes"] = Json::object(); }, "GridIndexes: expected an array"},
        {[](Json& j) { j["RewardsIndexes"][0]["y"] = 7; }, "reward square (4, 7)"},
        {[](Json& j) { j["PocketSize"] = 0; }, "tray size 0"},
        // Consistent numbers, but no game: Unknown only asks for a saved game, and an edited
        // value leaves 1 + 2 = 4, which no move can make hold.
        {[](Json& j) { j["Difficult"] = 0; }, "difficulty 0"},
        {[](Json& j) { j["BoardCells"][3]["Value"] = 4; }, "not every equation holds"},
        {[](Json& j) { j["PocketCells"][0]["Value"] = SignMul; }, "not every equation holds"},
    };
    for (const auto& [edit, fragment] : cases) {
        // Parsed anew for each case, so that an edit cannot carry over into the next one and hide
        // which fault was reported.
        Json json = *engine::ParseJson(SmallModel().ToText(), "test");
        edit(json);
        const std::string text = engine::DumpJson(json, engine::JsonStyle::Compact);
        engine::LogCapture log;
        EXPECT_FALSE(LevelSaveModel::FromText(text)) << text;
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, fragment)) << fragment;
    }
}

}  // namespace
}  // namespace morvik::mathcross::test_support
