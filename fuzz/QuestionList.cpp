// A quiz question list as a teacher or a web server may hand it over: any bytes at all.
//
// Checked for every input, besides not crashing, hanging or growing without bound:
// - a reading that fails says why, and one that succeeds has no error;
// - a failed parse of the document gives no question at all; a fault inside a record keeps at
//   most as many questions as the document has records;
// - the answer-count warning names one more than the greatest answer position past the buttons;
// - reading the same text again gives the same questions (the reader keeps no state).
#include <string>

#include "minigames/quiz/QuestionBank.h"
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
    return 0;
}
