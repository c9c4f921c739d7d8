// A quiz level as its description file holds it (assets/levels/quiz/<SceneName>.json): the
// school year and topic it practises, the question list, how many questions a game asks, the
// time and bonus a question gets when its list gives none, lives, players, the share of the bonus a wrong try keeps, and the ordering.
// A level with categories plays them on the category wheel, one game per category, each on its
// own list; its `list` is then not used.
#pragma once

#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace Pellamor::Types {

struct QuizCategory {
    std::string name;
    std::string list;  // packaged XML question list, inside the assets folder
    std::string icon;  // packaged picture for the slice, inside the assets folder; may be empty

    CERIA_JSON_MEMBERS(QuizCategory, name, list, icon)
};

struct QuizLevel {
    std::string title;
    int year = 0;       // the school year (Tahun 1 to 6) whose syllabus the level practises
    std::string topic;  // the syllabus topic, in Malay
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
    std::vector<QuizCategory> categories;
    bool randomizeCategories = true;

    CERIA_JSON_MEMBERS(QuizLevel, title, year, topic, list, questionLimit, timePerQuestion,
                       bonusPerQuestion, lives, players, maximumMistakes, bonusLoss, questionsPerGroup,
                       randomizeQuestions, randomizeAnswers, sortQuestions, categories,
                       randomizeCategories)
};

}  // namespace Pellamor::Types
