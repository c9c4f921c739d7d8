#include "engine/io/KeptFiles.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

// What this run learnt about the kept files.
struct FileMemory {
    // Files that loaded well, with their bytes, until the first write puts them beside as the
    // previous version.
    std::map<std::string, std::string> loadedGood;
    // Files that exist but could not be read: never written this run.
    std::set<std::string> unreadable;
};

FileMemory& Memory() {
    return EngineState::Current().Get<FileMemory>();
}

enum class FileState { Ok, Missing, Unreadable, Damaged, PreviousNotAFile };

FileState ReadKeptFile(const std::string& path, bool current, std::string& bytes, std::string& reason,
                       std::string_view owner) {
    FileRead read = FileSystem::Current().Read(path, Files::DEFAULT_MAX_READ_BYTES);
    switch (read.status) {
        case ReadStatus::Ok:
            bytes = std::move(read.bytes);
            return FileState::Ok;
        case ReadStatus::Missing:
            return FileState::Missing;
        case ReadStatus::TooLarge:
            reason = "it is larger than any file of ours";
            return FileState::Damaged;
        case ReadStatus::NotAFile:
            // A previous version is a spare copy: something else in its place is moved aside
            // once, so it is neither tried on every start nor stops the next spare copy.
            if (!current) {
                reason = "it is not a file";
                return FileState::PreviousNotAFile;
            }
            break;
        case ReadStatus::Unreadable:
            break;
    }
    Log::ErrorFormat(
        "{0}: cannot read {1}: {2}; it is not damaged, so it is left as it is and not "
        "overwritten in this run",
        owner, path, read.reason);
    return FileState::Unreadable;
}

}  // namespace

LoadOutcome KeptFiles::Load(const std::string& path, const Decode& decode,
                            std::string_view owner) {
    LoadOutcome result = LoadOutcome::Missing;
    std::string loadedBytes;
    for (const std::string& at : {path, PreviousPath(path)}) {
        const bool current = at == path;
        std::string bytes;
        std::string reason;
        FileState state = ReadKeptFile(at, current, bytes, reason, owner);
        if (state == FileState::Missing) continue;
        if (state == FileState::PreviousNotAFile) {
            SetAsideDamaged(at, reason, owner);
            continue;
        }
        if (state == FileState::Unreadable) {
            if (!current) continue;
            result = LoadOutcome::Unreadable;
            break;
        }
        if (state == FileState::Ok && decode(bytes, reason)) {
            result = current ? LoadOutcome::Loaded : LoadOutcome::RestoredPrevious;
            if (current) loadedBytes = std::move(bytes);
            break;
        }
        SetAsideDamaged(at, reason, owner);
        result = LoadOutcome::Damaged;
    }

    FileMemory& memory = Memory();
    memory.loadedGood.erase(path);
    memory.unreadable.erase(path);
    switch (result) {
        case LoadOutcome::Loaded:
            memory.loadedGood.emplace(path, std::move(loadedBytes));
            break;
        case LoadOutcome::RestoredPrevious:
            Log::WarningFormat("{0}: {1} could not be loaded; its previous version {2} is", owner,
                               path, PreviousPath(path));
            break;
        case LoadOutcome::Damaged:
            Log::ErrorFormat("{0}: {1} and its previous version are damaged; starting afresh",
                             owner, path);
            break;
        case LoadOutcome::Unreadable:
            memory.unreadable.insert(path);
            break;
        case LoadOutcome::Missing:
            break;
    }
    return result;
}

bool KeptFiles::Write(const std::string& path, std::string_view bytes, std::string_view owner) {
    FileMemory& memory = Memory();
    if (memory.unreadable.contains(path)) {
        Log::ErrorFormat(
            "{0}: {1} is not saved: the file there could not be read, and what this run holds "
            "must not replace it",
            owner, path);
        return false;
    }
    Files::CreateFolders(Files::FolderOf(path));
    if (auto loaded = memory.loadedGood.find(path); loaded != memory.loadedGood.end()) {
        const std::string previous = PreviousPath(path);
        // Something else where the spare copy belongs would refuse it on every run: moved aside.
        const FileKind kind = FileSystem::Current().KindOf(previous);
        if (kind == FileKind::Folder || kind == FileKind::Other) SetAsideDamaged(previous, "it is not a file", owner);
        // A failure here is logged by Files and costs only the spare copy.
        Files::WriteAtomic(previous, loaded->second);
        memory.loadedGood.erase(loaded);
    }
    return Files::WriteAtomic(path, bytes);
}

void KeptFiles::SetAsideDamaged(const std::string& path, std::string_view reason,
                                std::string_view owner) {
    // What was loaded from a damaged file is no previous good version.
    Memory().loadedGood.erase(path);
    auto aside = Files::SetAside(path);
    Log::ErrorFormat("{0}: cannot load {1}: {2}; the damaged file is kept as {3}", owner, path,
                     reason, aside.value_or("(it could not be moved)"));
}

void KeptFiles::ResetForTests() {
    Memory() = FileMemory();
}

}  // namespace engine
