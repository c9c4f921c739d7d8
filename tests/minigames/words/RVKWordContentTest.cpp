#include "minigames/words/RVKWordContent.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "minigames/words/RVKGameController.h"

namespace {

// The standard Malay (Malaysia) words for 1 to 9999: "se-" for one ten, hundred and thousand,
// "sebelas" for 11, "belas" for the teens, "puluh", "ratus", "ribu" after their counts.
std::string MalayNumber(int n) {
    static const char* units[] = {"",     "satu",  "dua",   "tiga",  "empat",
                                  "lima", "enam",  "tujuh", "lapan", "sembilan"};
    std::vector<std::string> words;
    auto add = [&words](const std::string& w) { words.push_back(w); };
    auto group = [&](int count, const char* one, const char* many) {
        if (count == 1) {
            add(one);
        } else if (count > 1) {
            add(units[count]);
            add(many);
        }
    };
    group(n / 1000, "seribu", "ribu");
    group(n / 100 % 10, "seratus", "ratus");
    int rest = n % 100;
    if (rest == 10) {
        add("sepuluh");
    } else if (rest == 11) {
        add("sebelas");
    } else if (rest > 11 && rest < 20) {
        add(units[rest % 10]);
        add("belas");
    } else {
        if (rest >= 20) {
            add(units[rest / 10]);
            add("puluh");
        }
        if (rest % 10) add(units[rest % 10]);
    }
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

TEST(MalayNumberTest, SpellsTheFormsThatAreEasyToGetWrong) {
    EXPECT_EQ(MalayNumber(302), "tiga ratus dua");
    EXPECT_EQ(MalayNumber(11), "sebelas");
    EXPECT_EQ(MalayNumber(12), "dua belas");
    EXPECT_EQ(MalayNumber(110), "seratus sepuluh");
    EXPECT_EQ(MalayNumber(1001), "seribu satu");
    EXPECT_EQ(MalayNumber(2019), "dua ribu sembilan belas");
}

TEST(WordContentTest, TheSampleLevelSpellsEveryNumeralInMalayWordsAsSentences) {
    std::optional<Ruvenka::Types::RVKWordLevel> level =
        Ruvenka::LoadWordLevel("levels/words/QM_GameWord.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->scene, "QM_GameWord");
    EXPECT_TRUE(level->showHintAtStart);
    std::vector<Ruvenka::Types::WordWithHints> entries = Ruvenka::LoadWordList(level->list);
    ASSERT_FALSE(entries.empty());
    std::map<int, int> perSize;
    for (const auto& entry : entries) {
        ASSERT_TRUE(entry.textHint) << entry.word;
        EXPECT_EQ(entry.word, MalayNumber(std::stoi(*entry.textHint))) << *entry.textHint;
        int size = static_cast<int>(Ruvenka::RVKGameController::TilePieces(entry.word, true).size());
        EXPECT_GE(size, 2) << entry.word << ": a one-word entry would never come in a sentence list";
        ++perSize[size];
    }
    // Every size from the smallest on has enough entries for a whole level.
    int expectedSize = perSize.begin()->first;
    for (auto [size, count] : perSize) {
        EXPECT_EQ(size, expectedSize++);
        EXPECT_GE(count, level->wordsPerLevel) << size << " words";
    }
}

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
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 3u);

    for (const char* broken : {"[1, 2]", "{\"entries\": 3}", "{not json"}) {
        log.Clear();
        EXPECT_TRUE(Ruvenka::ParseWordList(broken, "broken").empty()) << broken;
        EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty()) << broken;
    }
    EXPECT_FALSE(Ruvenka::LoadWordLevel("levels/words/NoSuchLevel.json"));
}

}  // namespace
