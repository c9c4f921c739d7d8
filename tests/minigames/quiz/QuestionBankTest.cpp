// The question-list reader, one table of documents; hostile documents; ordering and the
// next-question rule.
#include "minigames/quiz/QuestionBank.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace Pellamor {
namespace {

std::string Wrap(const std::string& records) { return "<Quiz>" + records + "</Quiz>"; }

struct ReadCase {
    const char* name;
    std::string xml;
    // A record with more answers than this draws a warning, 6 against 4 for instance, except that
    // 0 buttons draw none.
    int buttons;
    bool ok;
    std::vector<std::string> questionTexts;
    // A row may leave this shorter than questionTexts: questions beyond its end get no answer
    // check, so {} does not say that a record has no answers.
    std::vector<std::vector<std::pair<std::string, bool>>> answers;  // per question
    std::string warningFragment;  // empty: no warning
};

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, ReadsAsTheFormatSays) {
    const ReadCase& c = GetParam();
    QuestionListRead read = ReadQuestionList(c.xml, c.buttons, nullptr);
    // A mismatch here does not stop the test, because rows with ok false still have questions to
    // compare: a bad value ends the reading but the list is kept.
    EXPECT_EQ(read.ok, c.ok) << read.error;
    // The loop below indexes read.questions by the row's count, so a difference in size must end
    // the test here.
    ASSERT_EQ(read.questions.size(), c.questionTexts.size());
    for (size_t q = 0; q < c.questionTexts.size(); ++q) {
        EXPECT_EQ(read.questions[q].question, c.questionTexts[q]);
        if (q < c.answers.size()) {
            ASSERT_TRUE(read.questions[q].answers.has_value());
            ASSERT_EQ(read.questions[q].answers->size(), c.answers[q].size());
            for (size_t a = 0; a < c.answers[q].size(); ++a) {
                EXPECT_EQ((*read.questions[q].answers)[a].answer, c.answers[q][a].first);
                EXPECT_EQ((*read.questions[q].answers)[a].isCorrect, c.answers[q][a].second);
            }
        }
    }
    if (c.warningFragment.empty()) {
        EXPECT_TRUE(read.warnings.empty());
    } else {
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_NE(read.warnings[0].find(c.warningFragment), std::string::npos) << read.warnings[0];
    }
}

const std::string SIX = "<Answers><Answer a='true'>1</Answer><Answer a='false'>2</Answer><Answer a='false'>3</Answer>"
                        "<Answer a='false'>4</Answer><Answer a='false'>5</Answer><Answer a='false'>6</Answer></Answers>";
// Fits four buttons exactly, the edge at which no warning may come yet.
const std::string FOUR = "<Answers><Answer a='true'>1</Answer><Answer a='false'>2</Answer><Answer a='false'>3</Answer>"
                         "<Answer a='false'>4</Answer></Answers>";

// In EveryChildNodeIsAnAnswer the comment between two Answer elements takes a place of its own,
// with empty text and false, which makes three answers. In
// FractionalBonusEndsTheReadingKeepingTheList the second record has its text before Bonus fails,
// so b is kept, and the third record stands in the list with empty text because the reading ended
// before its content.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReadTable,
    ::testing::Values(
        ReadCase{"NestedRecordsInDocumentOrder",
                 "<A><record><Question>1</Question></record><B><record><Question>2</Question></record>"
                 "<C><record><Question>3</Question></record></C></B></A>",
                 4, true, {"1", "2", "3"}, {}, ""},
        ReadCase{"EveryChildNodeIsAnAnswer",
                 Wrap("<record><Answers><Answer x='true'>5</Answer><!-- note --><Answer x='false'>6</Answer></Answers></record>"),
                 4, true, {""}, {{{"5", true}, {"", false}, {"6", false}}}, ""},
        ReadCase{"TextCdataAndInstructionsCountWhiteSpaceDoesNot",
                 Wrap("<record><Answers>\n  <Answer a='true'>1</Answer>\n  loose<![CDATA[x]]><?pi?></Answers></record>"),
                 4, true, {""}, {{{"1", true}, {"", false}, {"", false}, {"", false}}}, ""},
        ReadCase{"TheFirstAttributeDecidesWhateverItsName",
                 Wrap("<record><Answers><Answer correct='True' z='false'>a</Answer><Answer ok=' false '>b</Answer></Answers></record>"),
                 4, true, {""}, {{{"a", true}, {"b", false}}}, ""},
        ReadCase{"InnerTextDecodesEntitiesAndJoinsDescendants",
                 Wrap("<record><Question>2 &lt; 3 &amp; <b>4</b> &#x3E; 1</Question><Question>later wins</Question></record>"),
                 4, true, {"later wins"}, {}, ""},
        ReadCase{"SixAnswersForFourButtonsWarnWithSix", Wrap("<record>" + SIX + "</record>"), 4, true, {""},
                 {}, "Increase the number of Answer Objects to 6 to accomodate"},
        ReadCase{"ExactlyFourAnswersForFourButtonsWarnNothing", Wrap("<record>" + FOUR + "</record>"), 4, true,
                 {""}, {}, ""},
        ReadCase{"OneAnswerAndNoButtonsWarnNothing", Wrap("<record><Answers><Answer a='true'>1</Answer></Answers></record>"),
                 0, true, {""}, {}, ""},
        ReadCase{"VideoWarnsWithTheQuestionSoFar",
                 Wrap("<record><Question>Q</Question><Video>clip.mp4</Video></record>"), 4, true, {"Q"}, {},
                 "The question is 'Q'"},
        ReadCase{"FractionalBonusEndsTheReadingKeepingTheList",
                 Wrap("<record><Question>a</Question></record><record><Question>b</Question><Bonus>12.5</Bonus></record>"
                      "<record><Question>c</Question></record>"),
                 4, false, {"a", "b", ""}, {}, ""},
        ReadCase{"AnAnswerWithoutAttributeIsAFault", Wrap("<record><Answers><Answer>1</Answer></Answers></record>"), 4,
                 false, {""}, {}, ""},
        ReadCase{"AnAttributeThatIsNotABooleanIsAFault",
                 Wrap("<record><Answers><Answer a='yes'>1</Answer></Answers></record>"), 4, false, {""}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Spaces around a number and one leading sign are accepted: " 20 " gives 20, "-3" gives -3 and
// "+7" gives 7.
TEST(QuestionBank, NumbersWithSpacesAndSignsAndAMissingAnswerList) {
    QuestionListRead read = ReadQuestionList(
        Wrap("<record><Bonus> 20 </Bonus><Time>-3</Time></record><record><Time>+7</Time></record>"), 4, nullptr);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.questions[0].bonus, 20);
    EXPECT_EQ(read.questions[0].time, -3);
    EXPECT_EQ(read.questions[1].time, 7);
    // A record with no Answers element leaves the optional without a value, which differs from an
    // empty list, so has_value must be checked before the answers are used.
    EXPECT_FALSE(read.questions[1].answers.has_value());
    // A fraction, no digits, an exponent, a number too large for 32 bits, two signs and a
    // hexadecimal prefix: each must fail by itself, not be cut down to its readable part.
    for (const char* bad : {"12.5", "", "1e3", "99999999999", "+-1", "0x10"}) {
        QuestionListRead fault = ReadQuestionList(Wrap(std::string("<record><Bonus>") + bad + "</Bonus></record>"), 4, nullptr);
        EXPECT_FALSE(fault.ok) << bad;
        EXPECT_EQ(fault.errorLine, 1) << bad;
    }
}

// Hostile documents: one clear error, no question, no crash, bounded memory.
TEST(QuestionBank, HostileDocumentsGiveOneErrorAndNoQuestion) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    deep += "<record><Question>x</Question></record>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    QuestionListRead nested = ReadQuestionList(deep, 4, nullptr);
    // This document is the one here that must succeed. Its root is not Quiz and its record lies
    // 100,000 elements down, where a reader that called itself once per level could run out of
    // stack.
    EXPECT_TRUE(nested.ok) << "deep nesting is legal XML and reads without recursion";
    EXPECT_EQ(nested.questions.size(), 1u);

    // lol2 holds 5 lol and lol3 holds 5 lol2, so the text would grow to 25 x 3 = 75 characters.
    // That is tiny, so the expected error cannot come from a size limit.
    const std::string laughs =
        "<?xml version='1.0'?><!DOCTYPE lolz [<!ENTITY lol 'lol'><!ENTITY lol2 '&lol;&lol;&lol;&lol;&lol;'>"
        "<!ENTITY lol3 '&lol2;&lol2;&lol2;&lol2;&lol2;'>]><Quiz><record><Question>&lol3;</Question></record></Quiz>";
    // 50 << 20 is 52,428,800 spaces between two matching tags, a well-formed document.
    const std::string big = "<Quiz>" + std::string(50u << 20, ' ') + "</Quiz>";
    struct Hostile {
        const char* name;
        std::string text;
        // 0 leaves the reported line unchecked.
        int line;
    } cases[] = {
        {"not well formed", "<Quiz>\n<record><Question>x</record>\n</Quiz>", 2},
        {"not UTF-8", "<Quiz>\n<record><Question>\xC3\x28</Question></record></Quiz>", 2},
        {"50 MB", big, 0},
        {"entity expansion", laughs, 1},
        {"empty", "", 1},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionListRead read = ReadQuestionList(c.text, 4, nullptr);
        EXPECT_FALSE(read.ok);
        // Unlike a bad value inside a record, these faults must leave no questions behind.
        EXPECT_TRUE(read.questions.empty());
        EXPECT_FALSE(read.error.empty());
        if (c.line > 0) {
            EXPECT_EQ(read.errorLine, c.line);
        }
    }
}

TEST(QuestionBank, PicturesComeOnlyFromThePackagedImagesFolder) {
    engine::LogCapture log;
    EXPECT_EQ(PackagedImage("../../etc/passwd"), nullptr);
    EXPECT_EQ(PackagedImage("missing.png"), nullptr);
    // The third argument is left to its default here, where the other tests pass nullptr. A
    // refused picture is not a fault: the read stays ok and the question has a null image.
    QuestionListRead read = ReadQuestionList(Wrap("<record><Image>../../etc/passwd</Image></record>"), 4);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.questions[0].image, nullptr);
}

std::vector<Question> WithBonuses(std::initializer_list<float> bonuses) {
    std::vector<Question> list;
    for (float b : bonuses) {
        Question q;
        q.question = engine::ToText(b);
        q.bonus = b;
        list.push_back(q);
    }
    return list;
}

TEST(QuestionBank, SortingGroupsAndTheNextQuestion) {
    engine::Random::SeedShared(5);
    std::vector<Question> list = WithBonuses({10, 20, 10, 30});
    // The result is the group size that the steps below pass on: 2 for the sorted list, but 3, the
    // whole list, for the unsorted one further down.
    EXPECT_EQ(OrderQuestions(list, true, true, 2), 2);
    std::vector<float> order;
    for (auto& q : list) order.push_back(q.bonus);
    EXPECT_EQ(order, (std::vector<float>{10, 10, 20, 30}));

    // Two correct answers at 10 move on to the first 20 question.
    int current = -1;
    // The third argument counts correct answers and the fourth is the number that finishes a
    // group. With 0 and then 1 of 2 the index just moves on by one, and false says that the group
    // goes on.
    EXPECT_FALSE(StepToNextQuestion(list, current, 0, 2));
    EXPECT_EQ(current, 0);
    EXPECT_FALSE(StepToNextQuestion(list, current, 1, 2));
    EXPECT_EQ(current, 1);
    // With 2 of 2 the step leaves the 10s for index 2, then 20 for 30 at index 3. After that no
    // higher bonus is left and the index becomes 4, the size of the list, which must not be used
    // to read a question.
    EXPECT_TRUE(StepToNextQuestion(list, current, 2, 2));
    EXPECT_EQ(current, 2);
    EXPECT_TRUE(StepToNextQuestion(list, current, 2, 2));
    EXPECT_EQ(current, 3);
    EXPECT_TRUE(StepToNextQuestion(list, current, 2, 2));
    EXPECT_EQ(current, 4) << "past the end: the list is used up";

    std::vector<Question> unsorted = WithBonuses({30, 10, 20});
    EXPECT_EQ(OrderQuestions(unsorted, false, false, 2), 3) << "one group: straight through";
    EXPECT_EQ(unsorted[0].bonus, 30);
}

TEST(QuestionBank, ShuffleDrawsFromTheRestOfTheList) {
    engine::Random random(9);
    std::vector<int> items{0, 1, 2, 3, 4};
    engine::Random copy(9);
    Shuffle(items, random);
    std::vector<int> expected{0, 1, 2, 3, 4};
    // Each i takes one draw from i to 4 as its partner; an upper end that included 5 would index
    // past the list. Both generators start from seed 9, so an extra draw inside Shuffle would
    // shift the later partners and fail the comparison.
    for (int i = 0; i < 5; ++i) std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(copy.Range(i, 5))]);
    EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace Pellamor
