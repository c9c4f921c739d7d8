// Text operations that add quote characters to compactly written JSON-like text, where keys were
// stored without quotes ({r:1} becomes {"r":1}).
//
// Each operation walks the text once from the start; after an insertion the search resumes past
// the inserted text and past the start of the occurrence it served, so inserted text is never
// matched again and each occurrence in the original text gets at most one insertion (at most as
// many insertions as the text had characters). An empty `findStr` matches nothing.
#pragma once

#include <string>
#include <string_view>

namespace morvik {

class JsonExtensions {
public:
    // Inserts `insertStr` before every occurrence of `findStr`, except where the character just
    // before the occurrence is one of the characters of `ignorePrevSymbol` (empty: no exception).
    static std::string AddedSymbolBeforeSymbol(std::string_view str, std::string_view findStr,
                                               std::string_view insertStr,
                                               std::string_view ignorePrevSymbol = {});
    // Inserts `insertStr` one character after the start of every occurrence of `findStr`,
    // except where the character just after that first character is one of `ignoreNextSymbol`.
    static std::string AddedSymbolAfterSymbol(std::string_view str, std::string_view findStr,
                                              std::string_view insertStr,
                                              std::string_view ignoreNextSymbol = {});
    // A double quote before every r, c, s, f, h, w, i, e, t, o, d, x, y and ":", one character
    // after another in that order.
    static std::string AddedQuotesMazeGame(std::string_view str);
    // A double quote before and after every lowercase letter, the letters taken in the order
    // "qwertyuiopasdfghjklzxcvbnm".
    static std::string AddedQuotesPipesGame(std::string_view str);
};

}  // namespace morvik
