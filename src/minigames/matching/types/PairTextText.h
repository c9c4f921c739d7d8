// One text-to-text pair of the matching game: the first text is shown in the first column and is
// also the pair's key, the second text is shown in the second column. Two pairs may share a first
// text; their partners then match either first-column button.
#pragma once

#include <string>

#include "engine/io/Json.h"

namespace Dolvane::Types {

struct PairTextText {
    std::string firstText;
    std::string secondText;

    bool operator==(const PairTextText&) const = default;
    CERIA_JSON_MEMBERS(PairTextText, firstText, secondText)
};

}  // namespace Dolvane::Types
