// The formats teachers keep their questions in and the one review of a list: what GIFT and
// Moodle XML become, how wrong options for a number are made, and which questions are taken,
// defaulted, left out or refused.
#include "minigames/quiz/QuestionFormats.h"

#include <gtest/gtest.h>

#include "engine/io/ContentFetch.h"

namespace Pellamor {
namespace {

std::vector<std::string> Texts(const std::vector<Answer>& answers) {
    std::vector<std::string> texts;
    for (const Answer& a : answers) texts.push_back((a.isCorrect ? "=" : "~") + a.answer);
    return texts;
}

ListReview ReviewOf(std::string_view text) { return ReviewQuestionList(text, {.images = nullptr}); }

TEST(QuestionFormatsTest, TheFormatIsToldByContentNotByName) {
    EXPECT_EQ(ReviewOf("<quiz><question type='truefalse'><questiontext><text>a</text></questiontext>"
                       "<answer fraction='100'><text>true</text></answer></question></quiz>")
                  .format,
              ListFormat::MoodleXml);
    // A game list whose root happens to be called Quiz stays the game's own list.
    EXPECT_EQ(ReviewOf("<Quiz><record/></Quiz>").format, ListFormat::Ceria);
    EXPECT_EQ(ReviewOf("\xEF\xBB\xBF  \n::t::a {T}").format, ListFormat::Gift);
}

TEST(QuestionFormatsTest, GiftQuestionsOfEveryKind) {
    struct Case {
        const char* gift;
        std::string text;                  // the question as asked; "" when left out
        std::vector<std::string> answers;  // "=" right, "~" wrong
    };
    const Case cases[] = {
        {"::Tajuk::Berapakah 3 + 4? {=7 ~6 ~8}", "Berapakah 3 + 4?", {"=7", "~6", "~8"}},
        {"Betul? {T}", "Betul?", {"=Betul", "~Salah"}},
        {"Salah? {FALSE#maklum balas}", "Salah?", {"~Betul", "=Salah"}},
        {"Nombor? {#42}", "Nombor?", {"=42", "~43", "~41", "~44"}},
        // Wrong options step past the tolerance and never fall below zero.
        {"Hampir? {#50:2}", "Hampir?", {"=50", "~60", "~40", "~70"}},
        {"Kecil? {#0}", "Kecil?", {"=0", "~1", "~2", "~3"}},
        {"Perpuluhan? {#2.5}", "Perpuluhan?", {"=2.5", "~2.6", "~2.4", "~2.7"}},
        // A second accepted number is never offered as a wrong option.
        {"Dua betul? {=12 =13}", "Dua betul?", {"=12", "~11", "~14", "~10"}},
        {"5 + {=3 ~4} = 8", "5 + _____ = 8", {"=3", "~4"}},
        {"Tanda \\{ \\} \\: \\# \\\\ ? {=a \\= b ~c \\~ d#salah ~e \\# f}", "Tanda { } : # \\ ?", {"=a = b", "~c ~ d", "~e # f"}},
        {"::Tajuk \\: satu::[html]<p>Dua <b>kali</b> &amp; tiga</p> {=6 ~5}", "Dua kali & tiga", {"=6", "~5"}},
        {"Semua salah {~1 ~2}", "", {}},
        {"Separa {=6 ~%50%5}", "", {}},
        {"Esei {}", "", {}},
        {"Padanan {=1 -> satu =2 -> dua}", "", {}},
        {"Perkataan {=segi tiga}", "", {}},
        {"Julat {#1..5}", "", {}},
        {"Dua blok {=1 ~2} dan {=3 ~4}", "", {}},
        {"Tidak tertutup {=1 ~2", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        ListReview review = ReviewOf(std::string("// komen\n$CATEGORY: x\n") + c.gift + "\n\nDua? {=2 ~3}\n");
        ASSERT_TRUE(review.readOk) << review.error;
        ASSERT_EQ(review.entries.size(), 2u);
        const ReviewedQuestion& entry = review.entries[0];
        EXPECT_EQ(entry.source.line, 3);
        if (c.text.empty()) {
            EXPECT_NE(entry.verdict, Verdict::Taken);
            EXPECT_FALSE(entry.reason.empty());
            EXPECT_EQ(review.playable.size(), 1u);
            continue;
        }
        ASSERT_EQ(entry.verdict, Verdict::Taken) << entry.reason;
        EXPECT_EQ(entry.source.question.question, c.text);
        EXPECT_EQ(Texts(*entry.source.question.answers), c.answers);
    }
}

TEST(QuestionFormatsTest, MoodleXmlTypesHtmlAndPictures) {
    // A 1 x 1 PNG, and bytes that are no picture.
    const std::string png =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
    auto question = [](const std::string& type, const std::string& text, const std::string& answers,
                       const std::string& extra = "") {
        return "<question type='" + type + "'><name><text>n</text></name><questiontext format='html'><text><![CDATA[" +
               text + "]]></text>" + extra + "</questiontext>" + answers + "</question>";
    };
    const std::string xml =
        "<quiz><question type='category'><category><text>c</text></category></question>" +
        question("multichoice", "<p>Satu &lt; <b>dua</b></p><script>x()</script><p>betul?</p>",
                 "<single>true</single><answer fraction='100'><text>&lt;p&gt;Ya&lt;/p&gt;</text></answer>"
                 "<answer fraction='0'><text>Tidak</text></answer>",
                 "<file name='a.png' encoding='base64'>" + png.substr(0, 40) + "\n" + png.substr(40) + "</file>") +
        question("truefalse", "Bumi bulat", "<answer fraction='0'><text>false</text></answer><answer fraction='100'><text>true</text></answer>") +
        question("numerical", "Separuh 5", "<answer fraction='100'><text>2.5</text><tolerance>0.1</tolerance></answer>") +
        question("shortanswer", "Nama", "<answer fraction='100'><text>bulat</text></answer>") +
        question("multichoice", "Gambar rosak", "<answer fraction='100'><text>a</text></answer><answer fraction='0'><text>b</text></answer>",
                 "<file name='b.gif' encoding='base64'>R0lGODlhAQABAAAAACw=</file>") +
        question("multichoice", "Banyak", "<single>false</single><answer fraction='50'><text>a</text></answer>") +
        question("matching", "Padan", "") + "</quiz>";
    ListReview review = ReviewOf(xml);
    ASSERT_TRUE(review.readOk) << review.error;
    ASSERT_EQ(review.entries.size(), 7u) << "the category is not a question";
    const Question& first = review.entries[0].source.question;
    EXPECT_EQ(first.question, "Satu < dua\nbetul?");
    EXPECT_EQ(Texts(*first.answers), (std::vector<std::string>{"=Ya", "~Tidak"}));
    ASSERT_TRUE(first.image);
    ASSERT_TRUE(first.image->bytes);
    EXPECT_TRUE(first.image->bytes->starts_with("\x89PNG"));
    EXPECT_EQ(first.image->size, (engine::Vec2{1, 1}));
    EXPECT_EQ(Texts(*review.entries[1].source.question.answers), (std::vector<std::string>{"=Betul", "~Salah"}));
    // Tolerance 0.1 at one decimal: the steps are 1, so no option lies within the tolerance.
    EXPECT_EQ(Texts(*review.entries[2].source.question.answers), (std::vector<std::string>{"=2.5", "~3.5", "~1.5", "~4.5"}));
    EXPECT_EQ(review.entries[3].verdict, Verdict::Skipped);
    EXPECT_EQ(review.entries[4].verdict, Verdict::Taken) << "a picture that is not PNG or JPEG leaves the question";
    EXPECT_FALSE(review.entries[4].source.question.image);
    EXPECT_NE(review.entries[4].notes[0].find("only PNG and JPEG"), std::string::npos);
    EXPECT_EQ(review.entries[5].verdict, Verdict::Skipped);
    EXPECT_EQ(review.entries[6].verdict, Verdict::Skipped);
    EXPECT_NE(review.entries[6].reason.find("'matching'"), std::string::npos);
    EXPECT_EQ(review.playable.size(), 4u);
    EXPECT_TRUE(review.CanBePlayed());
}

TEST(QuestionFormatsTest, TheReviewTakesDefaultsLeavesOutAndRefuses) {
    auto record = [](const std::string& inner) { return "<record>" + inner + "</record>"; };
    const std::string two = "<Answers><Answer c='true'>1</Answer><Answer c='false'>2</Answer></Answers>";
    struct Case {
        std::string record;
        Verdict verdict;
        std::string said;  // part of the reason or of a note
    };
    const Case cases[] = {
        {record("<Question>a</Question>" + two), Verdict::Taken, "time: none given; the level's default, 7 seconds"},
        {record("<Question>a</Question><Time>0</Time><Bonus>-3</Bonus>" + two), Verdict::Taken, "bonus: none given"},
        {record("<Question>a</Question>"), Verdict::Refused, "no answer list"},
        {record("<Question>  </Question>" + two), Verdict::Refused, "no question text"},
        {record("<Question>a</Question><Answers><Answer c='true'>1</Answer><!-- x --></Answers>"), Verdict::Refused,
         "1 answer(s) with text"},
        {record("<Question>a</Question><Answers><Answer c='false'>1</Answer><Answer c='false'>2</Answer></Answers>"),
         Verdict::Skipped, "none of its answers is marked right"},
        {record("<Question>a</Question><Answers><Answer c='true'>1</Answer><!-- x --><Answer c='false'>2</Answer></Answers>"),
         Verdict::Taken, "answer 2 has no text and is left out"},
        {record("<Question>a</Question><Answers><Answer c='true'>1</Answer><Answer c='true'>2</Answer></Answers>"),
         Verdict::Taken, "2 answers are marked right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ListReview review = ReviewQuestionList("<L>" + c.record + "</L>", {.defaults = {.time = 7, .bonus = 3}, .images = nullptr});
        ASSERT_EQ(review.entries.size(), 1u);
        const ReviewedQuestion& entry = review.entries[0];
        EXPECT_EQ(entry.verdict, c.verdict);
        std::string all = entry.reason;
        for (const std::string& note : entry.notes) all += "|" + note;
        EXPECT_NE(all.find(c.said), std::string::npos) << all;
        EXPECT_EQ(review.CanBePlayed(), c.verdict == Verdict::Taken);
        EXPECT_EQ(review.playable.size(), c.verdict == Verdict::Taken ? 1u : 0u);
        if (c.verdict == Verdict::Taken) {
            EXPECT_GT(review.playable[0].time, 0);
            EXPECT_GT(review.playable[0].bonus, 0);
            EXPECT_GE(review.playable[0].AnswerCount(), 2u);
        }
    }
    // A fault that stops the reading leaves nothing to play, though records before it were fine.
    ListReview stopped = ReviewOf("<L>" + record("<Question>a</Question>" + two) + record("<Time>x</Time>") + "</L>");
    EXPECT_FALSE(stopped.readOk);
    EXPECT_TRUE(stopped.playable.empty());
    EXPECT_EQ(stopped.Fault(), "Time is not a whole number: 'x' (line 1)");
    EXPECT_EQ(ReviewOf("<L/>").Fault(), "The list has no question at all");
}

TEST(QuestionFormatsTest, ThePupilReadsWhatWentWrong) {
    const std::pair<std::string, std::string> cases[] = {
        {"Too slow: no answer within 10 seconds (Operation timed out)", "Pelayan terlalu lambat menjawab (lebih daripada 10 saat)."},
        {engine::TooLargeError("the answer"), "Senarai soalan terlalu besar (lebih daripada 8 MiB)."},
        {"HTTP error 404", "Question list can't be found (404)"},
        {"Failed: HTTP error 404", "Question list can't be found (404)"},
        {"Host Not Found (Could not resolve host)", "Internet connection problem"},
        {"Failed: /x cannot be read: no such file", "Question list can't be found"},
    };
    for (const auto& [error, shown] : cases) EXPECT_EQ(PupilListErrorText(error), shown) << error;
    EXPECT_EQ(PupilListErrorText(ReviewOf("<L/>")), "Senarai ini tiada soalan yang boleh dijawab.");
    EXPECT_EQ(PupilListErrorText(ReviewOf("<L>")), "Senarai soalan ini tidak dapat dibaca.");
}

}  // namespace
}  // namespace Pellamor
