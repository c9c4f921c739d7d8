#include "frame/JsonExtensions.h"

namespace morvik {

namespace {

// Inserts `insertStr` at `offset` from the start of every occurrence of `findStr` whose
// neighbour at `neighbourOffset` from that start (when inside the text) is not one of `ignore`.
std::string InsertAtOccurrences(std::string_view str, std::string_view findStr,
                                std::string_view insertStr, std::string_view ignore, size_t offset,
                                std::ptrdiff_t neighbourOffset) {
    std::string text(str);
    if (findStr.empty()) return text;
    size_t at = text.find(findStr);
    while (at != std::string::npos) {
        auto neighbour = static_cast<std::ptrdiff_t>(at) + neighbourOffset;
        bool ignored = neighbour >= 0 && static_cast<size_t>(neighbour) < text.size() &&
                       ignore.find(text[static_cast<size_t>(neighbour)]) != std::string_view::npos;
        size_t resume = at + 1;
        if (!ignored) {
            text.insert(at + offset, insertStr);
            // Past the inserted text, and past the occurrence's first character if the insertion
            // came before it.
            resume = offset == 0 ? at + insertStr.size() + 1 : at + offset + insertStr.size();
        }
        at = text.find(findStr, resume);
    }
    return text;
}

}  // namespace

std::string JsonExtensions::AddedSymbolBeforeSymbol(std::string_view str, std::string_view findStr,
                                                    std::string_view insertStr,
                                                    std::string_view ignorePrevSymbol) {
    return InsertAtOccurrences(str, findStr, insertStr, ignorePrevSymbol, 0, -1);
}

std::string JsonExtensions::AddedSymbolAfterSymbol(std::string_view str, std::string_view findStr,
                                                   std::string_view insertStr,
                                                   std::string_view ignoreNextSymbol) {
    return InsertAtOccurrences(str, findStr, insertStr, ignoreNextSymbol, 1, 1);
}

std::string JsonExtensions::AddedQuotesMazeGame(std::string_view str) {
    std::string text(str);
    for (char symbol : std::string_view("rcsfhwietodxy:")) {
        text = AddedSymbolBeforeSymbol(text, std::string_view(&symbol, 1), "\"");
    }
    return text;
}

std::string JsonExtensions::AddedQuotesPipesGame(std::string_view str) {
    std::string text(str);
    for (char letter : std::string_view("qwertyuiopasdfghjklzxcvbnm")) {
        std::string_view find(&letter, 1);
        text = AddedSymbolAfterSymbol(AddedSymbolBeforeSymbol(text, find, "\""), find, "\"");
    }
    return text;
}

}  // namespace morvik
