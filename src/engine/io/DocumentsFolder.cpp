#include "engine/io/DocumentsFolder.h"

#include <sstream>


namespace engine {

std::optional<std::string> DocumentsFolderFrom(std::optional<std::string_view> userDirsText, std::string_view home) {
    if (!userDirsText || home.empty()) return std::nullopt;
    std::istringstream lines{std::string(*userDirsText)};
    std::string line;
    std::optional<std::string> found;
    constexpr std::string_view KEY = "XDG_DOCUMENTS_DIR=";
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, KEY.size(), KEY) != 0) continue;
        std::string value = line.substr(start + KEY.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::string path;
        if (value.starts_with("$HOME")) {
            path = std::string(home) + value.substr(5);
        } else if (value.starts_with("/")) {
            path = value;
        } else {
            continue;
        }
        // The last line wins, as the shell that reads the file would have it.
        found = path;
    }
    if (!found) return std::nullopt;
    while (found->size() > 1 && found->back() == '/') found->pop_back();
    std::string homeText(home);
    while (homeText.size() > 1 && homeText.back() == '/') homeText.pop_back();
    if (*found == homeText) return std::nullopt;
    return found;
}

}  // namespace engine
