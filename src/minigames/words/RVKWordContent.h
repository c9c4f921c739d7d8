// Reading the word game's content: a level description and the word list it names, both
// packaged JSON resources. A word list is
//     {"entries": [{"word": "tiga ratus dua", "textHint": "302"},
//                  {"word": "kucing", "imageHint": "pictures/kucing.svg"}]}
// where both hints may be left out. Bad content never stops the app: a file that is missing or
// damaged gives none (or an empty list) with an error line, and an entry that is not an object
// with a text "word" and text hints is skipped with a warning line naming its position.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "minigames/words/types/RVKWordLevel.h"
#include "minigames/words/types/WordWithHints.h"

namespace Ruvenka {

std::optional<Types::RVKWordLevel> LoadWordLevel(std::string_view resourcePath);
std::vector<Types::WordWithHints> LoadWordList(std::string_view resourcePath);
// The entries of a word list's text; `source` names it in log lines.
std::vector<Types::WordWithHints> ParseWordList(std::string_view text, std::string_view source);

}  // namespace Ruvenka
