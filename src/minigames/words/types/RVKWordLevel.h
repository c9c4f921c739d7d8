// The description of one word level, kept under assets/levels/words/ as JSON: which scene it
// is, where its word list lies, and the controller's designer settings. One description per
// level, so the lobby's word levels are data and one scene builder.
#pragma once

#include <string>

#include "engine/io/Json.h"

namespace Ruvenka::Types {

struct RVKWordLevel {
    std::string scene;  // the scene's name, which the high-score key follows
    std::string list;   // the word list, a resource path
    float time = 60;
    float timeBonusPerLevel = 5;
    int wordsPerLevel = 5;
    int lettersIncrease = 1;
    float bonusPerLevel = 100;
    bool showHintAtStart = false;
    bool randomizeList = true;

    CERIA_JSON_MEMBERS(RVKWordLevel, scene, list, time, timeBonusPerLevel, wordsPerLevel,
                       lettersIncrease, bonusPerLevel, showHintAtStart, randomizeList)
};

}  // namespace Ruvenka::Types
