#include "engine/io/Files.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {

FileOutcome WriteThrough(const std::string& path, const std::string& temporary, std::string_view bytes) {
    FileSystem& fileSystem = FileSystem::Current();
    FileOutcome outcome = fileSystem.WriteDurably(temporary, bytes);
    if (outcome.Ok()) {
        outcome = fileSystem.Rename(temporary, path);
        if (!outcome.Ok()) outcome.error = "rename failed: " + outcome.error;
    }
    if (!outcome.Ok()) {
        fileSystem.RemoveFile(temporary);
        Log::ErrorFormat("Files: cannot write {0}: {1}", path, outcome.error);
        return outcome;
    }
    // Makes the rename itself durable; the content already is, so a refusal changes nothing.
    fileSystem.SyncFolder(Files::FolderOf(path));
    return {};
}

// A temporary name no other process uses: the token is drawn from the system's random source
// once per process (the shared random source is seeded alike in runs with the same --seed).
std::string OwnTemporaryName(const std::string& path) {
    static const uint64_t token = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }();
    static uint64_t written = 0;
    char name[40];
    std::snprintf(name, sizeof name, ".%016llx-%llu.tmp", static_cast<unsigned long long>(token),
                  static_cast<unsigned long long>(++written));
    return path + name;
}

}  // namespace

bool Files::WriteAtomic(const std::string& path, std::string_view bytes) {
    return TryWriteAtomic(path, bytes).Ok();
}

FileOutcome Files::TryWriteAtomic(const std::string& path, std::string_view bytes) {
    return WriteThrough(path, path + ".tmp", bytes);
}

bool Files::WriteAtomicShared(const std::string& path, std::string_view bytes) {
    return WriteThrough(path, OwnTemporaryName(path), bytes).Ok();
}

std::string Files::FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a.txt" the general case would give an empty text instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::optional<std::string> Files::Read(const std::string& path, size_t maxBytes) {
    FileRead read = FileSystem::Current().Read(path, maxBytes);
    if (read.status != ReadStatus::Ok) {
        Log::ErrorFormat("Files: cannot read {0}: {1}", path, read.reason);
        return std::nullopt;
    }
    // Moving avoids copying the content, because a member of a local variable is not moved
    // implicitly on return.
    return std::move(read.bytes);
}

bool Files::IsFile(const std::string& path) {
    return FileSystem::Current().KindOf(path) == FileKind::File;
}

bool Files::IsFolder(const std::string& path) {
    return FileSystem::Current().KindOf(path) == FileKind::Folder;
}

bool Files::CreateFolders(const std::string& path) {
    // The outcome is not looked at: the check that follows gives true for a folder that already
    // existed and false when a file holds the name.
    FileSystem::Current().CreateFolders(path);
    return IsFolder(path);
}

bool Files::RemoveFile(const std::string& path) {
    if (!IsFile(path)) return true;
    FileOutcome outcome = FileSystem::Current().RemoveFile(path);
    if (!outcome.Ok()) {
        Log::ErrorFormat("Files: cannot remove {0}: {1}", path, outcome.error);
        return false;
    }
    return true;
}

bool Files::RemoveFolder(const std::string& path) {
    if (!IsFolder(path)) return true;
    FileOutcome outcome = FileSystem::Current().RemoveTree(path);
    if (!outcome.Ok()) {
        Log::ErrorFormat("Files: cannot remove {0}: {1}", path, outcome.error);
        return false;
    }
    return true;
}

std::vector<std::string> Files::ListFileNames(const std::string& folder) {
    return FileSystem::Current().ListFileNames(folder);
}

std::optional<std::string> Files::SetAside(const std::string& path) {
    FileSystem& fileSystem = FileSystem::Current();
    // Bounded so a folder full of earlier damaged files cannot make this loop for long.
    constexpr int MAX_ATTEMPTS = 1000;
    for (int n = 1; n <= MAX_ATTEMPTS; ++n) {
        std::string target = n == 1 ? path + ".bad" : Format("{0}.{1}.bad", path, n);
        // Exists rather than IsFile, so a folder with that name also counts as taken.
        if (fileSystem.Exists(target)) continue;
        FileOutcome outcome = fileSystem.Rename(path, target);
        // A failed rename ends the search at once; only a taken name leads to the next number.
        if (!outcome.Ok()) {
            Log::ErrorFormat("Files: cannot set {0} aside: {1}", path, outcome.error);
            return std::nullopt;
        }
        return target;
    }
    Log::ErrorFormat("Files: cannot set {0} aside: too many damaged copies", path);
    return std::nullopt;
}

bool Files::StaysInside(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    if (relativePath.find('\0') != std::string_view::npos) return false;
    // Counts named folders below the start: "a/../b" goes 1, 0, 1 and passes, while "a/../../b"
    // goes 1, 0, -1 and is refused at once, even though later pieces could raise it again.
    int depth = 0;
    size_t start = 0;
    // The bound includes the size itself, where a trailing "/" leaves one last empty piece; after
    // the final piece, start is size + 1 and the loop ends.
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        std::string_view piece = relativePath.substr(start, end - start);
        if (piece == "..") {
            if (--depth < 0) return false;
        } else if (!piece.empty() && piece != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return depth > 0;
}

// The result is a view into the caller's text, so it must not outlive it. At most one mark is
// removed.
std::string_view Files::StripByteOrderMark(std::string_view text) {
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    return text;
}

}  // namespace engine
