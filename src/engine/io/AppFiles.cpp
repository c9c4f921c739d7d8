#include "engine/io/AppFiles.h"

#include "engine/core/EngineState.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlatformFolders.h"

namespace engine {

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

// Absolute, and without trailing "/" or "/." (the root itself stays "/").
std::string Normalised(std::string_view folder) {
    // When the file system gives no absolute form, the text is kept as it came.
    std::string text =
        FileSystem::Current().Absolute(std::string(folder)).value_or(std::string(folder));
    // "/x/" and "/x/." (the working folder made absolute) both name "/x".
    for (;;) {
        if (text.size() > 1 && text.back() == '/') {
            text.pop_back();
        } else if (text.ends_with("/.")) {
            // "/x/." loses two characters and becomes "/x", but "/." keeps its slash and becomes
            // "/".
            text.resize(text.size() == 2 ? 1 : text.size() - 2);
        } else {
            return text;
        }
    }
}

std::string PlatformDataPath() {
    PlatformFolders* platform = PlatformFolders::Installed();
    std::string folder = platform ? platform->DataFolder() : std::string();
    return folder.empty() ? "." : folder;
}

// The pupil whose files are in use, one per engine.
struct ChosenPupil {
    std::string folder;
};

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
    const std::string& pupil = PupilFolder();
    if (pupil.empty()) return SharedFilePath(fileName);
    return AppDataPath() + "/" + pupil + "/" + std::string(fileName);
}

std::string AppFiles::SharedFilePath(std::string_view fileName) {
    return AppDataPath() + "/" + std::string(fileName);
}

void AppFiles::SetPupilFolder(std::string_view relativeFolder) {
    EngineState::Current().Get<ChosenPupil>().folder = std::string(relativeFolder);
}

const std::string& AppFiles::PupilFolder() {
    return EngineState::Current().Get<ChosenPupil>().folder;
}

}  // namespace engine
