// The word and text-pair levels as content, read with the game's own readers: every level names
// its school year and topic; every word entry fits the grid, reads one way only and agrees with
// its hint; every pair is unique and its partner right. Answers are worked out here again, from
// the texts alone (number words, orders, times, fractions, percentages, sums), not taken from
// the content tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <regex>
#include <set>

#include "app/MatchingLevels.h"
#include "app/MiniGames.h"
#include "engine/io/Resources.h"
#include "engine/ui/Layout.h"
#include "minigames/words/RVKGameController.h"
#include "minigames/words/RVKWordContent.h"
#include "support/EngineFixture.h"
#include "support/RawFiles.h"

namespace ceria::app {
namespace {

constexpr const char* NBSP = "\u00a0";
constexpr const char* MINUS = "\u2212";
constexpr const char* TIMES = "\u00d7";
constexpr const char* DIVIDE = "\u00f7";
// The controller gives sentence tiles cells of 300 x 60 grid units.
constexpr engine::Vec2 SENTENCE_CELL{300, 60};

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

// The number that Malay number words name, for 1 to 99; -1 when they name none.
int NumberFromWords(const std::string& words) {
    for (int n = 1; n < 100; ++n)
        if (MalayNumber(n) == words) return n;
    return -1;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// a op b for the four signs as the content writes them; none for an unknown sign or a division
// that does not come out whole.
std::optional<int> Apply(int a, const std::string& sign, int b) {
    if (sign == "+" || sign == "tambah") return a + b;
    if (sign == MINUS || sign == "tolak") return a - b;
    if (sign == TIMES || sign == "darab") return a * b;
    if ((sign == DIVIDE || sign == "bahagi") && b != 0 && a % b == 0) return a / b;
    return std::nullopt;
}

bool IsWhole(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12 − 5" (its spaces no-break or plain) as a number; none when it is not a sum of two whole numbers.
std::optional<int> Evaluate(const std::string& expression, const std::string& space) {
    std::vector<std::string> parts = Split(expression, space);
    if (parts.size() != 3 || !IsWhole(parts[0]) || !IsWhole(parts[2])) return std::nullopt;
    return Apply(std::stoi(parts[0]), parts[1], std::stoi(parts[2]));
}

// How many orders of the tiles read as the entry once joined without spaces, as the game reads
// the grid.
int OrdersThatReadTheSame(std::vector<std::string> tiles) {
    std::string joined;
    for (const auto& t : tiles) joined += t;
    std::sort(tiles.begin(), tiles.end());
    int count = 0;
    do {
        std::string candidate;
        for (const auto& t : tiles) candidate += t;
        count += candidate == joined ? 1 : 0;
    } while (std::next_permutation(tiles.begin(), tiles.end()));
    return count;
}

// Checks one word entry against its level's rule; empty when it holds, else what is wrong.
std::string WrongWithEntry(const std::string& scene, const std::vector<std::string>& tiles,
                           const std::string& hint) {
    auto ordered = [&tiles](auto value, bool up) -> std::string {
        std::vector<int> values;
        for (const auto& tile : tiles) {
            std::optional<int> v = value(tile);
            if (!v) return "the tile '" + tile + "' has no value";
            values.push_back(*v);
        }
        for (size_t i = 1; i < values.size(); ++i)
            if (up ? values[i] <= values[i - 1] : values[i] >= values[i - 1]) return "not in order";
        return {};
    };
    auto whole = [](const std::string& t) { return IsWhole(t) ? std::optional<int>(std::stoi(t)) : std::nullopt; };
    if (scene == "QM_GameWord") {
        std::string words;
        for (const auto& t : tiles) words += (words.empty() ? "" : " ") + t;
        return IsWhole(hint) && MalayNumber(std::stoi(hint)) == words ? "" : "the words do not name " + hint;
    }
    if (scene == "QM_GameWord2") return hint == "kecil → besar" ? ordered(whole, true) : "hint " + hint;
    if (scene == "QM_GameWord3") return hint == "besar → kecil" ? ordered(whole, false) : "hint " + hint;
    if (scene == "QM_GameWord4")
        return hint == "kecil → besar"
                   ? ordered([](const std::string& t) { return Evaluate(t, NBSP); }, true)
                   : "hint " + hint;
    if (scene == "QM_GameWord5") {
        // "12 − 5 = 7" in numerals, or "sembilan tolak empat sama dengan lima" in words; the
        // hint is the question, "12 − 5 = ?".
        int a, b, c;
        std::string sign;
        if (tiles.size() == 5 && tiles[3] == "=" && IsWhole(tiles[0]) && IsWhole(tiles[2]) && IsWhole(tiles[4])) {
            a = std::stoi(tiles[0]), b = std::stoi(tiles[2]), c = std::stoi(tiles[4]), sign = tiles[1];
        } else if (tiles.size() == 6 && tiles[3] == "sama" && tiles[4] == "dengan") {
            a = NumberFromWords(tiles[0]), b = NumberFromWords(tiles[2]), c = NumberFromWords(tiles[5]);
            sign = tiles[1];
        } else {
            return "not a worked sentence";
        }
        if (a < 0 || b < 0 || c < 0 || Apply(a, sign, b) != c) return "the sentence is not true";
        std::optional<int> asked = Evaluate(hint.substr(0, hint.rfind(" = ?")), " ");
        return hint.ends_with(" = ?") && asked == c && std::to_string(a) == Split(hint, " ")[0] &&
                       std::to_string(b) == Split(hint, " ")[2]
                   ? ""
                   : "the hint " + hint + " asks another question";
    }
    return "no rule for " + scene;
}

class WordPairContentTest : public testing_support::EngineTest {
protected:
    // The sentences a grid holds: one column of sentence cells, as many rows as fit.
    int GridRows(const std::string& scene) {
        engine.Scenes().SetBuildList(MiniGameSceneEntries());
        engine::Scene* loaded = engine.Scenes().LoadSceneNow(scene);
        engine::GameObject* grid = loaded ? loaded->Find("WordCanvas/LettersGrid") : nullptr;
        if (!grid) return 0;
        const engine::Vec2 size = grid->Rect().sizeDelta;
        const engine::Vec2 spacing = grid->GetComponent<engine::GridLayoutGroup>()->spacing;
        const int columns = static_cast<int>((size.x + spacing.x) / (SENTENCE_CELL.x + spacing.x));
        const int rows = static_cast<int>((size.y + spacing.y) / (SENTENCE_CELL.y + spacing.y));
        return columns * rows;
    }
};

TEST(MalayNumberTest, SpellsTheFormsThatAreEasyToGetWrong) {
    EXPECT_EQ(MalayNumber(302), "tiga ratus dua");
    EXPECT_EQ(MalayNumber(11), "sebelas");
    EXPECT_EQ(MalayNumber(12), "dua belas");
    EXPECT_EQ(MalayNumber(110), "seratus sepuluh");
    EXPECT_EQ(MalayNumber(1001), "seribu satu");
    EXPECT_EQ(MalayNumber(2019), "dua ribu sembilan belas");
    EXPECT_EQ(NumberFromWords("lima puluh"), 50);
    EXPECT_EQ(NumberFromWords("puluh lima"), -1);
}

TEST(WordRuleTest, AWrongEntryIsCaught) {
    EXPECT_EQ(WrongWithEntry("QM_GameWord", {"tiga", "ratus", "dua"}, "302"), "");
    EXPECT_NE(WrongWithEntry("QM_GameWord", {"dua", "ratus", "tiga"}, "302"), "");
    EXPECT_NE(WrongWithEntry("QM_GameWord2", {"305", "350", "35"}, "kecil → besar"), "");
    EXPECT_NE(WrongWithEntry("QM_GameWord4", {"3\u00a0+\u00a04", "2\u00a0×\u00a03"}, "kecil → besar"), "");
    EXPECT_NE(WrongWithEntry("QM_GameWord5", {"12", "−", "5", "=", "8"}, "12 − 5 = ?"), "");
    EXPECT_NE(WrongWithEntry("QM_GameWord5", {"12", "−", "7", "=", "5"}, "12 − 5 = ?"), "");
    EXPECT_EQ(WrongWithEntry("QM_GameWord5", {"lima", "tambah", "tiga", "sama", "dengan", "lapan"}, "5 + 3 = ?"), "");
    // Tiles "1", "12", "21" joined read "11221" in one order only; "1", "11" and "111" would not.
    EXPECT_EQ(OrdersThatReadTheSame({"1", "12", "21"}), 1);
    EXPECT_GT(OrdersThatReadTheSame({"1", "11", "111"}), 1);
}

TEST_F(WordPairContentTest, EveryWordLevelFitsTheGridReadsOneWayAndAgreesWithItsHints) {
    std::vector<std::string> paths = LevelDescriptions("words");
    std::set<std::string> scenes;
    for (const std::string& path : paths) {
        std::optional<Ruvenka::Types::RVKWordLevel> level = Ruvenka::LoadWordLevel(path);
        ASSERT_TRUE(level) << path;
        SCOPED_TRACE(level->scene);
        scenes.insert(level->scene);
        EXPECT_GE(level->year, 1);
        EXPECT_LE(level->year, 6);
        EXPECT_FALSE(level->topic.empty());
        EXPECT_TRUE(level->showHintAtStart) << "the hint button shows its answer only in a shown hint";
        const int rows = GridRows(level->scene);
        std::vector<Ruvenka::Types::WordWithHints> entries = Ruvenka::LoadWordList(level->list);
        ASSERT_FALSE(entries.empty());
        std::map<int, int> perSize;
        for (const auto& entry : entries) {
            SCOPED_TRACE(entry.word);
            std::vector<std::string> tiles = Ruvenka::RVKGameController::TilePieces(entry.word, true);
            EXPECT_GE(tiles.size(), 2u) << "a one-tile entry would never come in a sentence list";
            EXPECT_LE(static_cast<int>(tiles.size()), rows);
            EXPECT_EQ(OrdersThatReadTheSame(tiles), 1) << "equal tiles, or another order reads the same";
            ASSERT_TRUE(entry.textHint);
            EXPECT_EQ(WrongWithEntry(level->scene, tiles, *entry.textHint), "");
            ++perSize[static_cast<int>(tiles.size())];
        }
        // The game ends at the first size it lacks: every size from the smallest on fills a level.
        int expectedSize = perSize.begin()->first;
        for (auto [size, count] : perSize) {
            EXPECT_EQ(size, expectedSize++);
            EXPECT_GE(count, level->wordsPerLevel) << size << " tiles";
        }
    }
    for (const char* scene : {"QM_GameWord", "QM_GameWord2", "QM_GameWord3", "QM_GameWord4", "QM_GameWord5"})
        EXPECT_TRUE(scenes.count(scene)) << scene;
}

// --- the pair rules ---

// "3.15 petang" in the 24-hour system, "jam 1515"; empty when the text is not a 12-hour time.
std::string TwentyFourHour(const std::string& time) {
    std::smatch m;
    static const std::regex form(R"(([1-9]|1[0-2])\.([0-5][0-9]) (pagi|petang|malam))");
    if (!std::regex_match(time, m, form)) return {};
    int hour = std::stoi(m[1]);
    if (m[3] == "pagi" && hour == 12) hour = 0;
    if (m[3] != "pagi" && hour != 12) hour += 12;
    char text[16];
    std::snprintf(text, sizeof text, "jam %02d%s", hour, m[2].str().c_str());
    return text;
}

// A fraction, decimal, percentage or whole number as numerator over denominator (not reduced).
std::optional<std::pair<long, long>> Value(const std::string& text) {
    std::smatch m;
    static const std::regex fraction(R"(([0-9]+)/([1-9][0-9]*))"), decimal(R"(([0-9]+)\.([0-9]+))"),
        percent(R"(([0-9]+)%)"), whole("[0-9]+");
    if (std::regex_match(text, m, fraction)) return std::pair{std::stol(m[1]), std::stol(m[2])};
    if (std::regex_match(text, m, decimal)) {
        long scale = 1;
        for (long i = 0; i < m[2].length(); ++i) scale *= 10;
        return std::pair{std::stol(m[1]) * scale + std::stol(m[2]), scale};
    }
    if (std::regex_match(text, m, percent)) return std::pair{std::stol(m[1]), 100L};
    if (std::regex_match(text, whole)) return std::pair{std::stol(text), 1L};
    return std::nullopt;
}

bool SameValue(const std::string& a, const std::string& b) {
    auto x = Value(a), y = Value(b);
    return x && y && x->first * y->second == y->first * x->second;
}

// Malay fraction words, "tiga perempat", as a value.
std::optional<std::pair<long, long>> FractionWords(const std::string& words) {
    std::vector<std::string> parts = Split(words, " ");
    if (parts.size() != 2 || !parts[1].starts_with("per")) return std::nullopt;
    const int top = NumberFromWords(parts[0]);
    const int bottom = NumberFromWords(parts[1].substr(3));
    if (top < 1 || bottom < 2) return std::nullopt;
    return std::pair<long, long>{top, bottom};
}

using testing_support::ReadFile;

// The parts a picture shades and the parts it has: the coloured and the empty sectors or cells.
std::pair<long, long> ShadedParts(const std::string& svg) {
    static const std::regex part(R"re(<(path|rect) [^>]*fill="(#[0-9A-F]{6})")re");
    long shaded = 0, all = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), part), end; it != end; ++it) {
        ++all;
        shaded += (*it)[2] != "#F4F1EA" ? 1 : 0;
    }
    return {shaded, all};
}

std::string PartnerRule(const std::string& scene, const std::string& first, const std::string& second) {
    static const std::vector<std::string> months = {"Januari", "Februari", "Mac",       "April",
                                                    "Mei",     "Jun",      "Julai",     "Ogos",
                                                    "September", "Oktober", "November", "Disember"};
    static const std::vector<std::string> days = {"Isnin", "Selasa", "Rabu", "Khamis", "Jumaat", "Sabtu", "Ahad"};
    if (scene == "QM_GameTextText") {
        for (size_t i = 0; i < months.size(); ++i)
            if (first == "Bulan ke-" + std::to_string(i + 1)) return second == months[i] ? "" : "not month " + first;
        for (size_t i = 0; i < days.size(); ++i)
            if (first == "Hari selepas " + days[i]) return second == days[(i + 1) % 7] ? "" : "not the next day";
        return "no rule for " + first;
    }
    if (scene == "QM_GameTextText2") return TwentyFourHour(first) == second ? "" : "another time";
    if (scene == "QM_GameTextText4")
        return first.ends_with("%") && SameValue(first, second) ? "" : "another value";
    if (scene == "QM_GameTextText5") {
        std::optional<int> answer = Evaluate(first, " ");
        return answer && std::to_string(*answer) == second ? "" : "another answer";
    }
    return "no rule for " + scene;
}

TEST(PairRuleTest, AWrongPartnerIsCaught) {
    EXPECT_EQ(TwentyFourHour("3.15 petang"), "jam 1515");
    EXPECT_EQ(TwentyFourHour("9.05 malam"), "jam 2105");
    EXPECT_EQ(TwentyFourHour("7.30 pagi"), "jam 0730");
    EXPECT_EQ(TwentyFourHour("13.00 petang"), "");
    EXPECT_TRUE(SameValue("25%", "0.25"));
    EXPECT_TRUE(SameValue("40%", "2/5"));
    EXPECT_FALSE(SameValue("10%", "0.01"));
    EXPECT_EQ(FractionWords("tiga perempat"), (std::pair<long, long>{3, 4}));
    EXPECT_NE(PartnerRule("QM_GameTextText", "Hari selepas Ahad", "Selasa"), "");
    EXPECT_NE(PartnerRule("QM_GameTextText5", "6 × 7", "48"), "");
}

TEST_F(WordPairContentTest, EveryPairLevelHasUniquePairsWithTheRightPartners) {
    std::set<std::string> scenes;
    for (const std::string& path : LevelDescriptions(MATCHING_LEVELS_FOLDER)) {
        std::optional<MatchingLevel> level = LoadMatchingLevel(path);
        ASSERT_TRUE(level) << path;
        SCOPED_TRACE(level->scene);
        scenes.insert(level->scene);
        EXPECT_GE(level->year, 1);
        EXPECT_LE(level->year, 6);
        EXPECT_FALSE(level->topic.empty());
        std::set<std::string> firsts, partners;
        for (const auto& pair : level->pairs) {
            SCOPED_TRACE(pair.firstText + " / " + pair.secondText);
            // A repeated first text would match either partner, a repeated partner only its own.
            EXPECT_TRUE(firsts.insert(pair.firstText).second) << "first text twice";
            EXPECT_TRUE(partners.insert(pair.secondText).second) << "partner twice";
            EXPECT_EQ(PartnerRule(level->scene, pair.firstText, pair.secondText), "");
        }
        for (const std::string& picture : level->pictures) {
            SCOPED_TRACE(picture);
            std::optional<std::filesystem::path> file = engine::Resources::FullPath(picture);
            ASSERT_TRUE(file);
            const std::string name = std::filesystem::path(picture).stem().string();
            EXPECT_TRUE(partners.insert(name).second) << "two pictures with one name";
            std::optional<std::pair<long, long>> named = FractionWords(name);
            ASSERT_TRUE(named) << "the name is not a fraction";
            auto [shaded, all] = ShadedParts(ReadFile(*file));
            EXPECT_EQ(shaded * named->second, named->first * all) << shaded << " of " << all << " parts";
            EXPECT_NE(shaded * named->second, 0);
            EXPECT_GT(all, named->second) << "an equal fraction is drawn with more parts than it is named";
        }
    }
    for (const char* scene : {"QM_GameTextText", "QM_GameTextText2", "QM_GameTextText3", "QM_GameTextText4",
                              "QM_GameTextText5"})
        EXPECT_TRUE(scenes.count(scene)) << scene;
}

}  // namespace
}  // namespace ceria::app
