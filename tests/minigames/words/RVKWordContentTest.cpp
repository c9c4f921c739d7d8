/*
 * Feeds JSON text to ParseWordList and checks which entries survive, what gets logged, and that an
 * absent hint stays distinct from an empty one; a missing level file has to load as nothing.
 */
#include "minigames/words/RVKWordContent.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(WordContentTest, BadEntriesAreSkippedAndHintsKeepWhetherTheyWereThere) {
    engine::LogCapture log;
    std::vector<Ruvenka::Types::WordWithHints> entries = Ruvenka::ParseWordList(
        R"({"entries": [{"word": "ibu"}, {"word": 5}, "bapa", {"word": "adik", "textHint": ""},
                        {"word": "kucing", "imageHint": "pictures/kucing.svg"},
                        {"word": "ayam", "textHint": 3}]})",
        "test");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].word, "ibu");
    EXPECT_FALSE(entries[0].textHint);
    EXPECT_EQ(entries[1].textHint, std::optional<std::string>(""));
    ASSERT_TRUE(entries[2].imageHint);
    EXPECT_EQ(entries[2].imageHint->path, "pictures/kucing.svg");
    // Three of the six entries are dropped: the numeric word, the bare string and the numeric
    // textHint.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 3u);

    for (const char* broken : {"[1, 2]", "{\"entries\": 3}", "{not json"}) {
        // Cleared for each text, so an error logged for an earlier one cannot satisfy the check
        // below.
        log.Clear();
        EXPECT_TRUE(Ruvenka::ParseWordList(broken, "broken").empty()) << broken;
        EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty()) << broken;
    }
    EXPECT_FALSE(Ruvenka::LoadWordLevel("levels/words/NoSuchLevel.json"));
}

}  // namespace
