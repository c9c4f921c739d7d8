#include "engine/io/AppFiles.h"

#include <cstdlib>

#include "engine/io/FileSystem.h"

namespace engine {

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

// Absolute, and without trailing "/" (the root itself stays "/").
std::string Normalised(std::string_view folder) {
    std::string text =
        FileSystem::Current().Absolute(std::string(folder)).value_or(std::string(folder));
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string PlatformDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share";
    }
    return ".";
}

}  // namespace

std::string AppFiles::PersistentDataPath() {
    return Override().empty() ? Normalised(PlatformDataPath()) : Override();
}

void AppFiles::SetPersistentDataPath(std::string_view folder) {
    Override() = folder.empty() ? std::string() : Normalised(folder);
}

std::string AppFiles::AppDataPath() {
    return PersistentDataPath() + "/" + std::string(PACKAGE_IDENTIFIER);
}

std::string AppFiles::FilePath(std::string_view fileName) {
    return AppDataPath() + "/" + std::string(fileName);
}

}  // namespace engine
