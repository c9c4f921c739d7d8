// The matching game's levels as content: one description per scene under assets/matching/
// ("QM_GameTextText.json"), listed in assets/matching/levels.json. A description names its scene,
// the kind of pairs, the time for the whole game, the pairs of the first level, how many more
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

    CERIA_JSON_MEMBERS(MatchingLevel, scene, label, title, kind, time, pairsPerLevel, increase, maximum,
                       bonusPerPair, pairs, pictures)

    bool IsPictureLevel() const { return kind == Dolvane::DLVGameController::IMAGE_TEXT; }
    // The pictures as sprites of the size they are drawn at.
    Dolvane::SpritePairs Sprites(float pictureSize) const;
};

// The scene names of the listed levels; empty (with an error line) when the list is unreadable.
std::vector<std::string> MatchingLevelNames();
// The level of a scene; none with an error line when it is missing, damaged or inconsistent
// (an unknown kind, no pairs of its kind, a picture that is not in the assets, sizes below 1).
std::optional<MatchingLevel> LoadMatchingLevel(std::string_view scene);

}  // namespace ceria::app
