// A quiz level as its description file holds it (assets/levels/quiz/<SceneName>.json): the
// question list, how many questions a game asks, the time and bonus a question gets when its
// list gives none, lives, players, the share of the bonus a wrong try keeps, and the ordering.
#pragma once

#include <string>

#include "engine/io/Json.h"

namespace Pellamor::Types {

struct QuizLevel {
    std::string title;
    std::string list;  // packaged XML question list, inside the assets folder
    int questionLimit = 10;
    float timePerQuestion = 20;
    float bonusPerQuestion = 10;
    float lives = 3;
    int players = 1;
    int maximumMistakes = 2;
    float bonusLoss = 0.5f;
    int questionsPerGroup = 2;
    bool randomizeQuestions = true;
    bool randomizeAnswers = true;
    bool sortQuestions = true;

    CERIA_JSON_MEMBERS(QuizLevel, title, list, questionLimit, timePerQuestion, bonusPerQuestion,
                       lives, players, maximumMistakes, bonusLoss, questionsPerGroup,
                       randomizeQuestions, randomizeAnswers, sortQuestions)
};

}  // namespace Pellamor::Types
