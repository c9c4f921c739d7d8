#include "frame/SaveHelper.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/EngineState.h"
#include "engine/io/AppFiles.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "frame/PupilNotices.h"

namespace morvik {

using engine::Files;
using engine::Log;

namespace {

// What this run learnt about the record files.
struct FileMemory {
    // Files that loaded well, with their bytes, until the first save puts them beside as the
    // previous version.
    std::map<std::string, std::string> loadedGood;
    // Files that exist but could not be read: never written this run.
    std::set<std::string> unreadable;
    bool toldSaveFailed = false;
};

// One per engine, like every process-wide state (EngineState.h).
FileMemory& Memory() {
    return engine::EngineState::Current().Get<FileMemory>();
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
    if (!Files::IsFile(path)) return std::nullopt;
    auto bytes = Files::Read(path);
    if (!bytes) return std::nullopt;
    return std::string(Files::StripByteOrderMark(*bytes));
}

bool SaveHelper::SaveText(std::string_view txt, std::string_view filename, bool needAddedPath,
                          bool removeSpaces) {
    if (!removeSpaces) return SaveText(txt, filename, TextEncoding::Utf8, needAddedPath);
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
    engine::Texture2D texture(1, 1);
    if (!texture.LoadImage(*bytes)) {
        Log::ErrorFormat("SaveHelper: cannot load the picture {0}", path);
        return std::nullopt;
    }
    return texture;
}

void SaveHelper::RemoveFile(std::string_view filename) {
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
        if (!last && !parts[i].empty() && parts[i].back() != '/') path += '/';
    }
    return path;
}

SaveHelper::FileState SaveHelper::ReadRecordFile(const std::string& path, std::string& bytes,
                                                 std::string& reason) {
    engine::FileRead read = engine::FileSystem::Current().Read(path, Files::DEFAULT_MAX_READ_BYTES);
    switch (read.status) {
        case engine::ReadStatus::Ok:
            bytes = std::move(read.bytes);
            return FileState::Ok;
        case engine::ReadStatus::Missing:
            return FileState::Missing;
        case engine::ReadStatus::TooLarge:
            reason = "it is larger than any file of ours";
            return FileState::Damaged;
        case engine::ReadStatus::NotAFile:
        case engine::ReadStatus::Unreadable:
            break;
    }
    Log::ErrorFormat(
        "SaveHelper: cannot read {0}: {1}; it is not damaged, so it is left as it is and not "
        "overwritten in this run",
        path, read.reason);
    return FileState::Unreadable;
}

void SaveHelper::NoteLoaded(const std::string& path, LoadOutcome outcome, std::string bytes) {
    FileMemory& memory = Memory();
    memory.loadedGood.erase(path);
    memory.unreadable.erase(path);
    switch (outcome) {
        case LoadOutcome::Loaded:
            memory.loadedGood.emplace(path, std::move(bytes));
            break;
        case LoadOutcome::RestoredPrevious:
            Log::WarningFormat("SaveHelper: {0} could not be loaded; its previous version {1} is",
                               path, PreviousPath(path));
            break;
        case LoadOutcome::Damaged:
            Log::ErrorFormat("SaveHelper: {0} and its previous version are damaged; starting afresh",
                             path);
            break;
        case LoadOutcome::Unreadable:
            memory.unreadable.insert(path);
            break;
        case LoadOutcome::Missing:
            break;
    }
}

void SaveHelper::SetAsideDamaged(const std::string& path, std::string_view reason) {
    // What was loaded from a damaged file is no previous good version.
    Memory().loadedGood.erase(path);
    auto aside = Files::SetAside(path);
    Log::ErrorFormat("SaveHelper: cannot load {0}: {1}; the damaged file is kept as {2}", path,
                     reason, aside.value_or("(it could not be moved)"));
}

bool SaveHelper::WriteFile(const std::string& path, std::string_view bytes) {
    FileMemory& memory = Memory();
    bool written = false;
    if (memory.unreadable.contains(path)) {
        Log::ErrorFormat(
            "SaveHelper: {0} is not saved: the file there could not be read, and what this run "
            "holds must not replace it",
            path);
    } else {
        CreateDirectoryRecursive(path, true);
        if (auto loaded = memory.loadedGood.find(path); loaded != memory.loadedGood.end()) {
            // A failure here is logged by Files and costs only the spare copy.
            Files::WriteAtomic(PreviousPath(path), loaded->second);
            memory.loadedGood.erase(loaded);
        }
        written = Files::WriteAtomic(path, bytes);
    }
    if (!written && !memory.toldSaveFailed) {
        memory.toldSaveFailed = true;
        PupilNotices::Post(PupilNotices::SAVE_FAILED);
    }
    return written;
}

void SaveHelper::ResetForTests() {
    Memory() = FileMemory();
}

void SaveHelper::LogMissingResource(std::string_view filename) {
    Log::Error("Not find resource file = " + std::string(filename));
}

}  // namespace morvik
