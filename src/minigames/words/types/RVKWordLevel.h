// The description of one word level, kept under assets/levels/words/ as JSON: which scene it
// is, the school year and topic it practises, the texts that tell the pupil what to do, where
// its word list lies, and the controller's designer settings. One description per level, so the
// lobby's word levels are data and one scene builder.
#pragma once

#include <string>

#include "engine/io/Json.h"

namespace Ruvenka::Types {

struct RVKWordLevel {
    std::string scene;  // the scene's name, which the high-score key follows
    int year = 0;       // the primary school year (1 to 6) whose syllabus the level follows
    std::string topic;  // the syllabus topic, in Malay
    std::string title = "Susun Nombor";  // the start panel's title
    std::string howTo =
        "Ketik satu petak, kemudian petak lain untuk menukar tempatnya. "
        "Susun perkataan supaya sama dengan nombor.";
    std::string hintCaption = "Susun perkataan untuk nombor ini:";  // above the text hint
    std::string list;  // the word list, a resource path
    float time = 60;
    float timeBonusPerLevel = 5;
    int wordsPerLevel = 5;
    int lettersIncrease = 1;
    float bonusPerLevel = 100;
    bool showHintAtStart = false;
    bool randomizeList = true;

    CERIA_JSON_MEMBERS(RVKWordLevel, scene, year, topic, title, howTo, hintCaption, list, time, timeBonusPerLevel, wordsPerLevel,
                       lettersIncrease, bonusPerLevel, showHintAtStart, randomizeList)
};

}  // namespace Ruvenka::Types
