// The quiz levels' content, read from the packaged files with the game's own readers: every level
// description names its year and topic and its list (or its wheel's lists) reads; every question
// has exactly one right answer, no more answers than the scene has buttons, and short answers;
// and the answer marked right is the one this test works out for itself from the question's own
// numbers (sums, measures, money, decimals, place value, rounding, patterns, ordinal numbers and
// Roman numerals), or from the hand-written sum beside a word problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "app/MiniGames.h"
#include "app/QuizScene.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "minigames/quiz/QuestionBank.h"
#include "minigames/quiz/types/QuizLevel.h"
#include "support/EngineFixture.h"

namespace {

using Pellamor::Question;
using Pellamor::Types::QuizLevel;

// ---- texts as the lists write them ----

// Whole numbers from 1 000 up are grouped in threes with a space.
std::string Whole(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() >= 4)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), " ");
    return (n < 0 ? "-" : "") + digits;
}

// A value held in hundredths, written with at most two decimals and no trailing zeros.
std::string Hundredths(int64_t h) {
    // A whole value goes through Whole and so gets its grouping; the line below leaves the part
    // before the point ungrouped.
    if (h % 100 == 0) return Whole(h / 100);
    // The extra "0" keeps hundredths below ten in their place: 902 gives "9.02", not "9.2". This
    // expects h from zero up, since the remainder of a negative h is negative too.
    std::string text = std::to_string(h / 100) + "." + (h % 100 < 10 ? "0" : "") + std::to_string(h % 100);
    // One zero at most is left to drop, because a value ending in two has already returned: 470
    // gives "4.70", then "4.7".
    if (text.back() == '0') text.pop_back();
    return text;
}

// Whole ringgit as "RM7", ringgit and sen as "RM2.50".
std::string Ringgit(int64_t sen) {
    if (sen % 100 == 0) return "RM" + std::to_string(sen / 100);
    return "RM" + std::to_string(sen / 100) + "." + (sen % 100 < 10 ? "0" : "") + std::to_string(sen % 100);
}

// Undoes the grouping of Whole on its own copy of the text. std::stoll throws when no number leads
// the text, so a caller passes something already known to be a number, or accepts the exception.
int64_t ReadWhole(std::string text) {
    std::erase(text, ' ');
    return std::stoll(text);
}

// "4.7" and "0.35" in hundredths.
int64_t ReadHundredths(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return ReadWhole(text) * 100;
    std::string fraction = text.substr(dot + 1);
    // Pads "7" to "70", so that 4.7 is 470 and not 407; a third decimal would be cut off.
    fraction.resize(2, '0');
    return ReadWhole(text.substr(0, dot)) * 100 + std::stoll(fraction);
}

// Roman numerals digit by digit, a different way from the tool's greedy table.
std::string Roman(int n) {
    // Each digit is looked up by itself: 94 is "XC" and "IV". This holds for 1 to 100, as the
    // hundred is written for exactly 100 and not for 101.
    static const char* tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char* ones[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    return std::string(n == 100 ? "C" : "") + tens[(n % 100) / 10] + ones[n % 10];
}

// A numeral smaller than its right-hand neighbour is subtracted, the others are added: XLIX is -10
// + 50 - 1 + 10 = 49. Letters outside the map make at() throw; the pattern romanRead lets none
// through.
int ReadRoman(const std::string& text) {
    const std::map<char, int> value = {{'I', 1}, {'V', 5}, {'X', 10}, {'L', 50}, {'C', 100}};
    int total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int v = value.at(text[i]);
        total += i + 1 < text.size() && value.at(text[i + 1]) > v ? -v : v;
    }
    return total;
}

// "5 + 2", "84 ÷ 4", "RM5.00 - RM3.50": the value in hundredths.
std::optional<int64_t> Evaluate(const std::string& sum) {
    // The signs are alternatives and not a character class, because std::regex works on single
    // chars and −, × and ÷ take several bytes each in UTF-8. Both the plain hyphen and the minus
    // sign count as minus.
    static const std::regex binary(R"(^(RM)?([\d.]+) (\+|-|−|×|÷) (RM)?([\d.]+)$)");
    std::smatch m;
    if (!std::regex_match(sum, m, binary)) return std::nullopt;
    const int64_t a = ReadHundredths(m[2]), b = ReadHundredths(m[5]);
    const std::string op = m[3];
    if (op == "+") return a + b;
    if (op == "-" || op == "−") return a - b;
    // Both factors are in hundredths, so the product is a hundred times too large: 3 × 4 is 300 *
    // 400 / 100 = 1200, which is 12.
    if (op == "×") return a * b / 100;
    // The dividend is scaled up before dividing, to keep the result in hundredths: 84 ÷ 4 is
    // 840000 / 400 = 2100. A quotient that hundredths can't hold exactly, such as 10 ÷ 3, gives no
    // value instead of a rounded one.
    if (b == 0 || (a * 100) % b != 0) return std::nullopt;
    return a * 100 / b;
}

// One `big` equals `factor` of `small`.
struct Unit {
    const char* big;
    const char* small;
    int64_t factor;
};
// Only direct pairs are listed. Kilometer and sentimeter have no row, so a question between them
// comes out as "unknown units".
const Unit UNITS[] = {{"meter", "sentimeter", 100}, {"kilometer", "meter", 1000}, {"kilogram", "gram", 1000},
                      {"liter", "mililiter", 1000},  {"jam", "minit", 60},        {"hari", "jam", 24},
                      {"minggu", "hari", 7}};

// The order of the arguments matters: ("meter", "sentimeter") gives 100, the reverse gives none.
// WorkedAnswer uses this to tell which way a conversion goes.
std::optional<int64_t> Factor(const std::string& big, const std::string& small) {
    for (const Unit& unit : UNITS)
        if (big == unit.big && small == unit.small) return unit.factor;
    return std::nullopt;
}

// Empty text gives no lines at all, so callers check before they look at lines[0]; a final newline
// adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts the bytes that start a UTF-8 character by leaving out the continuation bytes (10xxxxxx).
// A figure space takes three bytes but one place in a column, so size() would report false widths.
size_t CodePoints(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The grouped form is tried first, so "12 345" is one number and not 12 and 345. It also means
// that two separate numbers need more than a single space between them when the second has three
// digits. Signs are not read: "−45" gives 45.
std::vector<int64_t> NumbersIn(const std::string& text) {
    static const std::regex number(R"(\d{1,3}(?: \d{3})+|\d+)");
    std::vector<int64_t> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(ReadWhole(it->str()));
    return out;
}

// ---- the answer worked out from the question ----

// What a question's right answer must read, from its own text; none when no family knows it.
// `answers` are all the question's answer texts, for the families that choose among them.
std::optional<std::string> WorkedAnswer(const std::string& q, const std::vector<std::string>& answers) {
    static const std::string N = R"((\d{1,3}(?: \d{3})+|\d+))";
    static const std::regex sum("^(?:Berapakah )?" + N + R"( (\+|−|×|÷|tambah|tolak) )" + N +
                                R"((?:\?| sama dengan berapa\?))");
    static const std::regex missing(R"(^(\d+) × \? = (\d+)$)");
    static const std::regex decimals(R"(^Berapakah ([\d.]+) (\+|−) ([\d.]+)\?$)");
    static const std::regex toDecimal(R"(^Tukar (\d+)/(10|100) kepada perpuluhan\.$)");
    static const std::regex toFraction(R"(^Tukar 0\.(\d\d?) kepada pecahan\.$)");
    static const std::regex money(R"(^RM(\d+(?:\.\d\d)?) (\+|−) RM(\d+(?:\.\d\d)?) = \?$)");
    static const std::regex sameUnit("^" + N + R"( ([a-z]+) (\+|−) )" + N + R"( \2 = \? \2$)");
    static const std::regex ringgitToSen(R"(^RM(\d+) = \? sen$)");
    static const std::regex senToRinggit(R"(^(\d+) sen = RM\?$)");
    static const std::regex times(R"(^(\d+) jam (\d+) minit \+ (\d+) jam (\d+) minit = \? minit$)");
    static const std::regex measure("^" + N + R"( ([a-z]+)(?: (\d+) ([a-z]+))? = \? ([a-z]+)$)");
    static const std::regex placeValue("^Apakah nilai tempat digit (\\d) dalam " + N + "\\?$");
    static const std::regex digitValue("^Apakah nilai digit (\\d) dalam " + N + "\\?$");
    static const std::regex rounding("^Bundarkan " + N + " kepada ([a-z ]+) yang terdekat\\.$");
    static const std::regex romanRead(R"(^Apakah nilai angka Roman ([IVXLC]+)\?$)");
    static const std::regex romanWrite(R"(^Tulis (\d+) dalam angka Roman\.$)");
    static const std::regex ordinal(R"(^Huruf ([A-Z]) berada di kedudukan keberapa dari (kiri|kanan)\?\n([A-Z ]+)$)");
    static const char* ordinals[] = {"pertama", "kedua", "ketiga", "keempat", "kelima", "keenam", "ketujuh", "kelapan"};
    static const std::map<std::string, int64_t> places = {{"sa", 1},       {"puluh", 10},        {"ratus", 100},
                                                         {"ribu", 1000}, {"puluh ribu", 10000}, {"ratus ribu", 100000}};
    std::smatch m;
    const std::vector<std::string> lines = Lines(q);
    if (!lines.empty() && (lines[0] == "Tambah." || lines[0] == "Tolak.") && lines.size() == 4) {
        // A column: both numbers and the rule line are equally wide, the sign leads the second.
        if (CodePoints(lines[1]) != CodePoints(lines[2]) || CodePoints(lines[2]) != CodePoints(lines[3])) return "misaligned";
        const std::vector<int64_t> a = NumbersIn(lines[1]), b = NumbersIn(lines[2]);
        const bool plus = lines[2].starts_with("+");
        if (a.size() != 1 || b.size() != 1 || plus != (lines[0] == "Tambah.") || (!plus && !lines[2].starts_with("−")))
            return "not a column";
        return Whole(plus ? a[0] + b[0] : a[0] - b[0]);
    }
    if (std::regex_match(q, m, sum)) {
        const int64_t a = ReadWhole(m[1]), b = ReadWhole(m[3]);
        const std::string op = m[2];
        if (op == "+" || op == "tambah") return Whole(a + b);
        if (op == "−" || op == "tolak") return Whole(a - b);
        if (op == "×") return Whole(a * b);
        return b != 0 && a % b == 0 ? Whole(a / b) : "not whole";
    }
    if (std::regex_match(q, m, missing)) {
        const int64_t a = std::stoll(m[1]), c = std::stoll(m[2]);
        return c % a == 0 ? Whole(c / a) : "not whole";
    }
    if (std::regex_match(q, m, decimals)) {
        const int64_t a = ReadHundredths(m[1]), b = ReadHundredths(m[3]);
        return Hundredths(m[2] == "+" ? a + b : a - b);
    }
    if (std::regex_match(q, m, toDecimal)) {
        const int64_t n = std::stoll(m[1]);
        if (m[2] == "10") return Hundredths(n * 10);
        return n % 10 == 0 ? "not in lowest place" : "0." + std::string(n < 10 ? "0" : "") + std::to_string(n);
    }
    if (std::regex_match(q, m, toFraction)) return m[1].str().size() == 1 ? m[1].str() + "/10" : std::to_string(std::stoll(m[1])) + "/100";
    if (std::regex_match(q, m, sameUnit)) {
        const int64_t a = ReadWhole(m[1]), b = ReadWhole(m[4]);
        return Whole(m[3] == "+" ? a + b : a - b);
    }
    if (std::regex_match(q, m, money)) {
        const int64_t a = ReadHundredths(m[1]), b = ReadHundredths(m[3]);
        return Ringgit(m[2] == "+" ? a + b : a - b);
    }
    if (std::regex_match(q, m, ringgitToSen)) return Whole(std::stoll(m[1]) * 100);
    if (std::regex_match(q, m, senToRinggit)) return Hundredths(std::stoll(m[1]));
    if (std::regex_match(q, m, times))
        return Whole(60 * (std::stoll(m[1]) + std::stoll(m[3])) + std::stoll(m[2]) + std::stoll(m[4]));
    if (std::regex_match(q, m, measure)) {
        const int64_t n = ReadWhole(m[1]);
        const std::string from = m[2], to = m[5];
        if (m[3].matched) {  // "3 meter 25 sentimeter = ? sentimeter"
            auto factor = Factor(from, m[4]);
            return factor && m[4] == to ? Whole(n * *factor + std::stoll(m[3])) : "unknown units";
        }
        if (auto factor = Factor(from, to)) return Whole(n * *factor);
        if (auto factor = Factor(to, from)) return Hundredths(n * 100 / *factor);
        return "unknown units";
    }
    if (std::regex_match(q, m, placeValue)) {
        const std::string digits = std::to_string(ReadWhole(m[2]));
        if (std::count(digits.begin(), digits.end(), m[1].str()[0]) != 1) return "digit not unique";
        int64_t place = 1;
        for (size_t i = digits.size() - 1 - digits.find(m[1].str()[0]); i > 0; --i) place *= 10;
        for (const auto& [name, value] : places)
            if (value == place) return name;
        return "no place name";
    }
    if (std::regex_match(q, m, digitValue)) {
        const std::string digits = std::to_string(ReadWhole(m[2]));
        if (std::count(digits.begin(), digits.end(), m[1].str()[0]) != 1) return "digit not unique";
        int64_t value = m[1].str()[0] - '0';
        for (size_t i = digits.size() - 1 - digits.find(m[1].str()[0]); i > 0; --i) value *= 10;
        return Whole(value);
    }
    if (std::regex_match(q, m, rounding)) {
        auto place = places.find(m[2]);
        if (place == places.end()) return "unknown place";
        const int64_t n = ReadWhole(m[1]), p = place->second;
        return Whole(n % p * 2 >= p ? n - n % p + p : n - n % p);
    }
    if (std::regex_match(q, m, romanRead)) return Whole(ReadRoman(m[1]));
    if (std::regex_match(q, m, romanWrite)) return Roman(std::stoi(m[1]));
    if (std::regex_match(q, m, ordinal)) {
        std::string row = m[3];
        std::erase(row, ' ');
        if (m[2] == "kanan") std::reverse(row.begin(), row.end());
        const size_t at = row.find(m[1].str()[0]);
        return at < std::size(ordinals) ? ordinals[at] : "past kelapan";
    }
    if (lines.size() == 2 && (lines[0] == "Nombor manakah yang paling besar?" || lines[0] == "Nombor manakah yang paling kecil?")) {
        std::vector<int64_t> shown = NumbersIn(lines[1]);
        std::vector<int64_t> offered;
        for (const std::string& a : answers) offered.push_back(ReadWhole(a));
        std::sort(shown.begin(), shown.end());
        std::sort(offered.begin(), offered.end());
        if (shown != offered) return "answers are not the numbers shown";
        return Whole(lines[0].ends_with("besar?") ? shown.back() : shown.front());
    }
    if (lines.size() == 2 && (lines[0] == "Nombor manakah nombor genap?" || lines[0] == "Nombor manakah nombor ganjil?")) {
        const int want = lines[0].ends_with("genap?") ? 0 : 1;
        std::vector<int64_t> shown = NumbersIn(lines[1]), offered;
        for (const std::string& a : answers) offered.push_back(ReadWhole(a));
        std::sort(shown.begin(), shown.end());
        std::sort(offered.begin(), offered.end());
        if (shown != offered) return "answers are not the numbers shown";
        std::vector<std::string> fitting;
        for (const std::string& a : answers)
            if (ReadWhole(a) % 2 == want) fitting.push_back(a);
        return fitting.size() == 1 ? fitting[0] : "not exactly one fits";
    }
    if (lines.size() == 2 && lines[0] == "Apakah nombor seterusnya?" && lines[1].ends_with("?")) {
        const std::vector<int64_t> seq = NumbersIn(lines[1]);
        if (seq.size() < 3) return "too short";
        for (size_t i = 2; i < seq.size(); ++i)
            if (seq[i] - seq[i - 1] != seq[1] - seq[0]) return "no constant step";
        return Whole(seq.back() + seq[1] - seq[0]);
    }
    return std::nullopt;
}

// The hand-written items: question text -> the sum that gives its answer.
std::map<std::string, std::pair<std::string, bool>> HandwrittenSums() {
    // Read from the source tree, unlike the levels and lists, which come through
    // engine::Resources.
    std::ifstream in(std::string(CERIA_SOURCE_DIR) + "/tools/content/handwritten.json");
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::pair<std::string, bool>> sums;
    std::optional<engine::Json> json = engine::ParseJson(text.str(), "handwritten.json");
    if (!json) return sums;
    // Entries that aren't arrays are skipped. The question text is the key, so of two items with
    // the same text the later one counts. The bool tells whether the item has an image.
    for (const auto& [scene, items] : json->items())
        if (items.is_array())
            for (const auto& it : items) sums[it["q"]] = {it["sum"], it.contains("image")};
    return sums;
}

// `source` is the list's path, used in failure messages and to recognise the wheel sample's list.
struct LoadedList {
    std::string source;
    std::vector<Question> questions;
};

// Levels() reports with EXPECT and goes on, since gtest's ASSERT macros work only in functions
// that return void. One unreadable file therefore fails the test but doesn't hide the state of the
// others.
class QuizContentTest : public testing_support::EngineTest {
protected:
    // Every quiz level's description and its lists, read as the game reads them.
    static std::vector<std::pair<QuizLevel, std::vector<LoadedList>>> Levels() {
        std::vector<std::pair<QuizLevel, std::vector<LoadedList>>> out;
        for (const std::string& path : ceria::app::LevelDescriptions("quiz")) {
            std::optional<std::string> text = engine::Resources::LoadText(path);
            std::optional<QuizLevel> level = text ? engine::FromJsonText<QuizLevel>(*text, path) : std::nullopt;
            EXPECT_TRUE(level) << path;
            if (!level) continue;
            std::vector<std::string> lists;
            for (const auto& category : level->categories) lists.push_back(category.list);
            // The level's own list counts only when it has no categories; otherwise each category
            // brings one.
            if (level->categories.empty()) lists.push_back(level->list);
            std::vector<LoadedList> loaded;
            for (const std::string& list : lists) {
                std::optional<std::string> xml = engine::Resources::LoadText(list);
                EXPECT_TRUE(xml) << path << ": " << list;
                if (!xml) continue;
                Pellamor::QuestionListRead read = Pellamor::ReadQuestionList(*xml, ceria::app::QUIZ_ANSWER_BUTTONS);
                EXPECT_TRUE(read.ok) << list << ": " << read.error;
                // Warnings fail the test as well, even when the list as a whole could be read.
                EXPECT_TRUE(read.warnings.empty()) << list;
                loaded.push_back({list, std::move(read.questions)});
            }
            out.emplace_back(*level, std::move(loaded));
        }
        return out;
    }
};

// Checks one direction only: the 56 scenes listed here must have a description, but further
// descriptions are allowed.
TEST_F(QuizContentTest, EveryLobbyQuizLevelIsThereAndNamesItsYearAndTopic) {
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back("QM_Game" + std::to_string(i));
    for (int i = 1; i <= 30; ++i) expected.push_back("QM_GameH" + std::to_string(i));
    for (int i = 1; i <= 15; ++i) expected.push_back("QM_GameN" + std::to_string(i));
    expected.push_back("QM_GameVertical");
    const std::vector<std::string> paths = ceria::app::LevelDescriptions("quiz");
    for (const std::string& scene : expected)
        EXPECT_NE(std::find(paths.begin(), paths.end(), "levels/quiz/" + scene + ".json"), paths.end()) << scene;
    bool wheel = false;
    for (const auto& [level, lists] : Levels()) {
        // Skipped before `wheel` is updated, so the sample can't satisfy the check at the end on
        // its own.
        if (level.title == "Kuiz Campur") continue;  // the wheel's sample level is not on a screen
        EXPECT_GE(level.year, 1) << level.title;
        EXPECT_LE(level.year, 6) << level.title;
        EXPECT_FALSE(level.topic.empty()) << level.title;
        wheel = wheel || !level.categories.empty();
    }
    EXPECT_TRUE(wheel) << "a lobby level plays on the category wheel";
}

TEST_F(QuizContentTest, EveryQuestionHasOneRightAnswerThatItsOwnNumbersGive) {
    const auto sums = HandwrittenSums();
    // Stops here when the sums could not be read; otherwise the word problems would be reported as
    // unknown questions.
    ASSERT_FALSE(sums.empty());
    size_t checked = 0;
    for (const auto& [level, lists] : Levels()) {
        for (const LoadedList& list : lists) {
            // Holds for each list by itself, so every category of a wheel level needs enough
            // questions for the whole limit.
            EXPECT_GE(list.questions.size(), static_cast<size_t>(level.questionLimit)) << list.source;
            for (const Question& question : list.questions) {
                const std::string where = list.source + ": " + question.question;
                // The ASSERT checks guard what follows, the dereference here and right[0] further
                // down, and end the whole test at the first failure; the EXPECT checks let it go
                // on.
                ASSERT_TRUE(question.answers) << where;
                ASSERT_GE(question.AnswerCount(), 2u) << where;
                EXPECT_LE(question.AnswerCount(), static_cast<size_t>(ceria::app::QUIZ_ANSWER_BUTTONS)) << where;
                std::vector<std::string> texts, right;
                for (const Pellamor::Answer& answer : *question.answers) {
                    texts.push_back(answer.answer);
                    if (answer.isCorrect) right.push_back(answer.answer);
                }
                ASSERT_EQ(right.size(), 1u) << where;
                // Catches a wrong answer with the same text as the right one, which the count of
                // right answers doesn't see.
                EXPECT_EQ(std::count(texts.begin(), texts.end(), right[0]), 1) << where << ": the right answer twice";
                // The list has passed the checks on its form by now; only the working out is left
                // out, and its questions don't add to `checked`.
                if (list.source.find("QM_GameCampur") != std::string::npos) continue;  // the wheel sample's own list
                std::optional<std::string> worked = WorkedAnswer(question.question, texts);
                if (!worked) {
                    auto sum = sums.find(question.question);
                    ASSERT_NE(sum, sums.end()) << where << ": no family knows this question";
                    const auto& [expression, picture] = sum->second;
                    std::optional<int64_t> value = Evaluate(expression);
                    ASSERT_TRUE(value) << where << ": " << expression;
                    // Ties the sum to its question: "RM5.00 - RM3.50" gives 500 and 350, and the
                    // text must hold exactly these numbers in this order. This stops a sum that
                    // reaches the right result from other numbers. For a question with a picture
                    // the text isn't compared, but the picture must be there.
                    if (!picture) {
                        std::vector<int64_t> given;
                        static const std::regex number(R"(\d+(?:\.\d+)?)");
                        for (auto it = std::sregex_iterator(expression.begin(), expression.end(), number);
                             it != std::sregex_iterator(); ++it)
                            given.push_back(ReadHundredths(it->str()));
                        std::vector<int64_t> inText;
                        for (auto it = std::sregex_iterator(question.question.begin(), question.question.end(), number);
                             it != std::sregex_iterator(); ++it)
                            inText.push_back(ReadHundredths(it->str()));
                        EXPECT_EQ(given, inText) << where << ": the sum takes the question's numbers in order";
                    } else {
                        EXPECT_TRUE(question.image) << where;
                    }
                    // Evaluate drops the RM, so the form is taken from the right answer: 150 reads
                    // "RM1.50" or "1.5".
                    worked = right[0].starts_with("RM") ? Ringgit(*value) : Hundredths(*value);
                }
                EXPECT_EQ(right[0], *worked) << where;
                ++checked;
            }
        }
    }
    // Without this, the test would pass if the loops had found no question to work out.
    EXPECT_GT(checked, 0u);
}

// The families read the numbers they are meant to: the Malaysian forms of numbers, money and
// measures, and a column whose lines do not line up.
TEST_F(QuizContentTest, TheWorkedAnswersReadTheQuestionsAsPupilsDo) {
    struct Case {
        std::string question;
        std::string answer;
    };
    for (const Case& c : std::vector<Case>{
             {"Berapakah 12 345 + 1?", "12 346"},
             {"Berapakah 999 + 1?", "1 000"},
             {"45 sentimeter − 12 sentimeter = ? sentimeter", "33"},
             {"RM15 + RM20 = ?", "RM35"},
             {"Tukar 7/100 kepada perpuluhan.", "0.07"},
             {"Tukar 0.35 kepada pecahan.", "35/100"},
             {"Huruf B berada di kedudukan keberapa dari kanan?\nA B C D", "ketiga"},
             {"7 tolak 3 sama dengan berapa?", "4"},
             {"8 × ? = 56", "7"},
             {"470 sentimeter = ? meter", "4.7"},
             {"2 kilometer 5 meter = ? meter", "2 005"},
             {"RM5.30 − RM0.80 = ?", "RM4.50"},
             {"250 sen = RM?", "2.5"},
             {"Berapakah 9.37 − 0.35?", "9.02"},
             {"Bundarkan 45 kepada puluh yang terdekat.", "50"},
             {"Apakah nilai angka Roman XLIX?", "49"},
             {"Tulis 94 dalam angka Roman.", "XCIV"},
             {"Apakah nilai tempat digit 3 dalam 348 120?", "ratus ribu"},
             {"Tambah.\n\u200795\n+45\n\u2012\u2012\u2012", "140"},
             {"Tolak.\n95\n−45\n\u2012\u2012\u2012", "misaligned"},
         })
        EXPECT_EQ(WorkedAnswer(c.question, {}).value_or("none"), c.answer) << c.question;
}

}  // namespace
