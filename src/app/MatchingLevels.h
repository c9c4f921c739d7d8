// The matching game's levels as content: one description per scene under assets/levels/matching/
// ("QM_GameTextText.json" for the scene "QM_GameTextText"). A description names its scene,
// the school year and topic it practises, the kind of pairs, the time for the whole game, the pairs of the first level, how many more
// each level lays out and the most a level holds, the points per matched pair, and the pairs
// themselves: text pairs, or pictures whose file names are their partners' texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "minigames/matching/DLVGameController.h"
#include "minigames/matching/types/PairTextText.h"

namespace ceria::app {

struct MatchingLevel {
    std::string scene;
    int year = 0;       // the primary school year (1 to 6) whose syllabus the level follows
    std::string topic;  // the syllabus topic, in Malay
    std::string label;  // the level's short name on the lobby's button
    std::string title;  // the pupil's instruction, in Malay
    std::string kind;   // "ImageText" or "TextText"
    float time = 60;
    int pairsPerLevel = 4;
    int increase = 2;
    int maximum = 8;
    float bonusPerPair = 100;
    std::vector<Dolvane::Types::PairTextText> pairs;
    std::vector<std::string> pictures;  // paths under assets/

    CERIA_JSON_MEMBERS(MatchingLevel, scene, year, topic, label, title, kind, time, pairsPerLevel, increase, maximum,
                       bonusPerPair, pairs, pictures)

    bool IsPictureLevel() const { return kind == Dolvane::DLVGameController::IMAGE_TEXT; }
    // The pictures as sprites of the size they are drawn at.
    Dolvane::SpritePairs Sprites(float pictureSize) const;
};

inline constexpr const char* MATCHING_LEVELS_FOLDER = "matching";

// The level described at `descriptionPath` (inside the assets folder); none with an error line
// when it is missing, damaged or inconsistent (a scene name other than the file's, an unknown
// kind, no pairs of its kind, a picture that is not in the assets, sizes that do not grow from
// one pair).
std::optional<MatchingLevel> LoadMatchingLevel(const std::string& descriptionPath);

}  // namespace ceria::app
