// One entry of the word game's list: a word, or a sentence whose words are separated by single
// spaces, with an optional text hint and an optional picture hint. The controller empties
// `word` once the entry has been played, so an entry is laid out at most once per game.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Ui.h"

namespace Ruvenka::Types {

struct WordWithHints {
    std::string word;
    // Absent: the entry has no text hint. Present but empty: it has one, an empty one.
    std::optional<std::string> textHint;
    std::shared_ptr<const engine::Sprite> imageHint;
};

}  // namespace Ruvenka::Types
