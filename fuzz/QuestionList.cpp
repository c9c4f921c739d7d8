// A quiz question list as a teacher or a web server may hand it over: any bytes at all, in the
// game's own XML, as Moodle XML or as GIFT.
//
// Checked for every input, besides not crashing, hanging or growing without bound:
// - a reading that fails says why, and one that succeeds has no error;
// - the answer-count warning names one more than the greatest answer position past the buttons;
// - reading the same text again gives the same questions (the reader keeps no state);
// - the review plays exactly the questions it takes, and each of them can be played: a text, two
//   answers or more with text, a right one, a time and a bonus above 0; a question left out or
//   refused says why; a list said to be playable has something to play.
#include <string>

#include "minigames/quiz/QuestionFormats.h"
#include "support/FuzzSupport.h"

namespace {

bool SameQuestions(const std::vector<Pellamor::Question>& a, const std::vector<Pellamor::Question>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].question != b[i].question || a[i].followup != b[i].followup || a[i].bonus != b[i].bonus ||
            a[i].time != b[i].time || a[i].AnswerCount() != b[i].AnswerCount())
            return false;
        for (size_t k = 0; k < a[i].AnswerCount(); ++k)
            if ((*a[i].answers)[k].answer != (*b[i].answers)[k].answer ||
                (*a[i].answers)[k].isCorrect != (*b[i].answers)[k].isCorrect)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LogCounter::Start();
    std::string_view text = fuzz::AsText(data, size);
    constexpr int BUTTONS = 4;
    Pellamor::QuestionListRead read = Pellamor::ReadQuestionList(text, BUTTONS, nullptr);
    FUZZ_CHECK(read.ok == read.error.empty());
    if (read.ok) {
        FUZZ_CHECK(read.errorLine == 0);
        const std::string fragment = "Answer Objects to " + std::to_string(read.extraAnswerPosition + 1) + " to";
        FUZZ_CHECK(read.extraAnswerPosition == 0 || read.extraAnswerPosition >= BUTTONS);
        bool named = read.extraAnswerPosition == 0;
        for (const std::string& warning : read.warnings) named = named || warning.find(fragment) != std::string::npos;
        FUZZ_CHECK(named);
    }
    Pellamor::QuestionListRead again = Pellamor::ReadQuestionList(text, BUTTONS, nullptr);
    FUZZ_CHECK(again.ok == read.ok && again.error == read.error && SameQuestions(again.questions, read.questions));

    const Pellamor::ReviewOptions options{.answerButtons = BUTTONS, .defaults = {.time = 20, .bonus = 10}, .images = nullptr};
    const Pellamor::ListReview review = Pellamor::ReviewQuestionList(text, options);
    FUZZ_CHECK(review.readOk == review.error.empty());
    std::vector<Pellamor::Question> taken;
    for (const Pellamor::ReviewedQuestion& entry : review.entries) {
        FUZZ_CHECK((entry.verdict == Pellamor::Verdict::Taken) == entry.reason.empty());
        if (entry.verdict != Pellamor::Verdict::Taken) continue;
        const Pellamor::Question& q = entry.source.question;
        FUZZ_CHECK(!q.question.empty() && q.AnswerCount() >= 2 && q.time > 0 && q.bonus > 0);
        bool right = false;
        for (const Pellamor::Answer& answer : *q.answers) {
            FUZZ_CHECK(!answer.answer.empty());
            right = right || answer.isCorrect;
        }
        FUZZ_CHECK(right);
        taken.push_back(q);
    }
    FUZZ_CHECK(SameQuestions(review.readOk ? taken : std::vector<Pellamor::Question>{}, review.playable));
    FUZZ_CHECK(!review.CanBePlayed() || (!review.playable.empty() && review.Fault().empty()));
    FUZZ_CHECK(review.Fault().empty() == (review.readOk && !review.playable.empty()));
    FUZZ_CHECK(SameQuestions(Pellamor::ReviewQuestionList(text, options).playable, review.playable));
    return 0;
}
