// The quiz's question bank: the XML question-list reader, the shuffles, the ordering of a list
// at the start of a game and the next-question rule. No scene is needed; the controller and the
// category wheel call in here, and so does the list checker tool.
//
// The format: every element named "record", at any depth, in document order, is one question.
// Only a record's direct children count, by exact name: "Question", "Followup", "Image" (a
// picture under the packaged "Images/" folder), "Video" (a warning), "Bonus" and "Time" (decimal
// integers) and "Answers", whose every child node (element, comment, processing instruction,
// text, CDATA) makes one answer; an "Answer" child at position i sets answer i's text and, from
// its first attribute whatever its name, whether it is correct. A later child of the same name
// wins. The first fault (a document that does not parse, a value that is not an integer, an
// "Answer" without a boolean first attribute) ends the reading: the questions filled so far stay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Random.h"
#include "minigames/quiz/types/Question.h"

namespace Pellamor {

using Types::Answer;
using Types::Question;

// Finds the picture for an "Image" text; nullptr when there is none.
using ImageLookup = std::function<std::shared_ptr<const engine::Sprite>(const std::string& name)>;

// Pictures only from the packaged "Images/" folder: a name that climbs out finds nothing.
std::shared_ptr<const engine::Sprite> PackagedImage(const std::string& name);

struct QuestionListRead {
    std::vector<Question> questions;  // one per record, filled up to the fault if there is one
    std::vector<int> lines;           // the 1-based line of each record, beside `questions`
    bool ok = false;
    std::string error;  // the fault, empty when ok
    int errorLine = 0;  // 1-based line of the fault, 0 when unknown
    std::vector<std::string> warnings;
    // The greatest answer position at or past the number of answer buttons (the answer-count
    // warning's m), 0 when there is none.
    int extraAnswerPosition = 0;
};

// Reads a question list. `answerButtons` is the number of answer buttons of the scene, for the
// answer-count warning; a negative number gives no such warning (a category's list).
QuestionListRead ReadQuestionList(std::string_view xmlText, int answerButtons,
                                  const ImageLookup& images = PackagedImage);

// The same reading of a document already parsed from `text`.
QuestionListRead ReadRecords(const pugi::xml_node& document, std::string_view text, int answerButtons,
                             const ImageLookup& images);

// The fault of a reading that failed, with its line when known: "<error> (line <n>)".
std::string DescribeFault(const QuestionListRead& read);

// For i from 0 to n-1: draw j in i..n-1 and swap items i and j; in place, returned.
template <typename T>
std::vector<T>& Shuffle(std::vector<T>& items, engine::Random& random = engine::Random::Shared()) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        int j = random.Range(i, n);
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
    return items;
}

// The ordering at the start of a game: shuffled when `randomize`; sorted by bonus, lowest
// first, when `sort` (returns the group size unchanged); otherwise the whole list is one group
// (returns the list length).
int OrderQuestions(std::vector<Question>& questions, bool randomize, bool sort, int questionsPerGroup);

// The next-question step: on within the group, or past every question of the current bonus
// when `questionCount` reached `questionsPerGroup`. Returns true for such a group jump (the
// caller then starts a new count). `currentQuestion` may end at or past the end of the list.
bool StepToNextQuestion(const std::vector<Question>& questions, int& currentQuestion,
                        int questionCount, int questionsPerGroup);

}  // namespace Pellamor
