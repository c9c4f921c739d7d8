#include "frame/SaveHelper.h"

#include <algorithm>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "frame/PupilNotices.h"

namespace morvik {

using engine::Files;
using engine::Log;

namespace {

// Whether the pupil was told of a failed save this run; one per engine (EngineState.h).
struct SaveFailureNotice {
    bool told = false;
    bool watchingSettings = false;
};

// Returns a reference into the engine's state, so setting `told` through it lasts until
// ResetForTests or a new engine.
SaveFailureNotice& Notice() {
    return engine::EngineState::Current().Get<SaveFailureNotice>();
}

}  // namespace

std::string SaveHelper::GetPath(std::string_view filename) {
    return engine::AppFiles::FilePath(filename);
}

bool SaveHelper::IsExists(std::string_view filename) {
    return Files::IsFile(GetPath(filename));
}

std::optional<std::string> SaveHelper::LoadText(std::string_view filename) {
    std::string path = GetPath(filename);
    // None stands for a missing file and for a failed read alike; a caller that must tell them
    // apart has to ask IsExists as well.
    if (!Files::IsFile(path)) return std::nullopt;
    auto bytes = Files::Read(path);
    if (!bytes) return std::nullopt;
    return std::string(Files::StripByteOrderMark(*bytes));
}

bool SaveHelper::SaveText(std::string_view txt, std::string_view filename, bool needAddedPath,
                          bool removeSpaces) {
    if (!removeSpaces) return SaveText(txt, filename, TextEncoding::Utf8, needAddedPath);
    // Works on a copy because `txt` is only a view of the caller's text. Tabs and carriage returns
    // stay: "a b\r\nc" becomes "ab\rc".
    std::string compact(txt);
    std::erase(compact, ' ');
    std::erase(compact, '\n');
    return SaveText(compact, filename, TextEncoding::Utf8, needAddedPath);
}

bool SaveHelper::SaveText(std::string_view txt, std::string_view filename, TextEncoding encoding,
                          bool needAddedPath) {
    std::string path = needAddedPath ? GetPath(filename) : std::string(filename);
    std::string bytes;
    if (encoding == TextEncoding::Utf8) bytes = Files::UTF8_BYTE_ORDER_MARK;
    bytes += txt;
    return WriteFile(path, bytes);
}

bool SaveHelper::Save(const engine::Texture2D& texture, std::string_view filename, bool isPng,
                      bool needCorrectPath) {
    std::string path = needCorrectPath ? GetPath(filename) : std::string(filename);
    // Encoding finishes in memory before the file is touched, so a failure here cannot harm an
    // earlier picture.
    auto bytes = isPng ? texture.EncodeToPNG() : texture.EncodeToJPG();
    if (!bytes) {
        Log::ErrorFormat("SaveHelper: cannot save {0}: the picture cannot be encoded", path);
        return false;
    }
    return WriteFile(path, *bytes);
}

bool SaveHelper::SaveTexture(std::string_view filename, const engine::Texture2D& texture) {
    return Save(texture, filename, true, true);
}

std::optional<engine::Texture2D> SaveHelper::LoadTexture(std::string_view filename) {
    std::string path = GetPath(filename);
    if (!Files::IsFile(path)) return std::nullopt;
    auto bytes = Files::Read(path);
    if (!bytes) return std::nullopt;
    // The 1 by 1 size is a placeholder that LoadImage replaces.
    engine::Texture2D texture(1, 1);
    if (!texture.LoadImage(*bytes)) {
        Log::ErrorFormat("SaveHelper: cannot load the picture {0}", path);
        return std::nullopt;
    }
    return texture;
}

void SaveHelper::RemoveFile(std::string_view filename) {
    // The check is made on the name as given, before GetPath puts the app folder in front of it.
    if (!Files::StaysInside(filename)) {
        Log::ErrorFormat("SaveHelper: refused to remove a path outside the app folder: {0}",
                         filename);
        return;
    }
    Files::RemoveFile(GetPath(filename));
}

void SaveHelper::RemoveDirectory(std::string_view folder) {
    if (!Files::StaysInside(folder)) {
        Log::ErrorFormat("SaveHelper: refused to remove a path outside the app folder: {0}",
                         folder);
        return;
    }
    Files::RemoveFolder(GetPath(folder));
}

std::vector<std::string> SaveHelper::GetFilenamesInFolder(std::string_view folder) {
    return Files::ListFileNames(GetPath(folder));
}

void SaveHelper::CreateDirectoryRecursive(std::string_view path, bool needRemoveFilename) {
    std::string folder(path);
    if (needRemoveFilename) {
        // "a/b/c.txt" leaves "a/b". A bare "c.txt" has no slash and leaves an empty text, so no
        // folder is created.
        auto slash = folder.find_last_of('/');
        folder.resize(slash == std::string::npos ? 0 : slash);
    }
    if (!folder.empty()) Files::CreateFolders(folder);
}

std::string SaveHelper::CombinePath(const std::vector<std::string>& parts) {
    std::string path;
    for (size_t i = 0; i < parts.size(); ++i) {
        path += parts[i];
        bool last = i + 1 == parts.size();
        // {"a", "", "b/", "c"} gives "a/b/c". An empty last part still leaves the slash of the
        // part before it: {"a", ""} gives "a/".
        if (!last && !parts[i].empty() && parts[i].back() != '/') path += '/';
    }
    return path;
}

bool SaveHelper::WriteFile(const std::string& path, std::string_view bytes) {
    bool written = engine::KeptFiles::Write(path, bytes, OWNER);
    if (!written) TellSaveFailed();
    return written;
}

void SaveHelper::TellSaveFailed() {
    if (Notice().told) return;
    Notice().told = true;
    PupilNotices::Post(PupilNotices::SAVE_FAILED);
}

void SaveHelper::WatchSettings() {
    const LoadOutcome outcome = engine::Settings::Store().LoadResult();
    if (outcome == LoadOutcome::Damaged || outcome == LoadOutcome::Unreadable)
        PupilNotices::Post(PupilNotices::SETTINGS_NOT_RESTORED);
    if (std::exchange(Notice().watchingSettings, true)) return;
    engine::Settings::OnWriteFailed() += [] { TellSaveFailed(); };
}

void SaveHelper::ResetForTests() {
    engine::KeptFiles::ResetForTests();
    Notice() = SaveFailureNotice();
}

void SaveHelper::LogMissingResource(std::string_view filename) {
    Log::Error("Not find resource file = " + std::string(filename));
}

}  // namespace morvik
