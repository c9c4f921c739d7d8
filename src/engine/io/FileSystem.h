// The file system as a platform supplies it: one table of operations, put into the platform
// record (core/PlatformServices.h) by a backend (the POSIX one on desktops and in tests), so that
// nothing in the engine's rooms asks the operating system itself and another platform replaces
// one backend folder.
//
// The table holds primitives only; the policies built on them (atomic replacement, setting a
// damaged file aside, refusing paths that leave a folder) live in Files and its callers, so every
// backend gets them the same. No operation throws. Every failure is reported in the result with
// the system's reason as a text; the operations write no log lines (the caller knows which path
// matters to the pupil and says so once).
//
// Without an installed file system every operation fails with the reason "no file system is
// installed" and every query answers "nothing there".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The outcome of an operation that changes something: empty `error` on success, else the
// system's reason ("Permission denied").
struct FileOutcome {
    std::string error;
    bool Ok() const { return error.empty(); }
    static FileOutcome Failed(std::string reason) { return {std::move(reason)}; }
};

enum class FileKind { Missing, File, Folder, Other };

// Why a read gave no content. Missing and Unreadable are kept apart on purpose: a file that is
// not there may be created afresh, one that cannot be read (permissions, I/O) must be left alone.
enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, Unreadable };

struct FileRead {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes;   // the content when status is Ok
    std::string reason;  // the system's reason otherwise
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The whole content of the regular file at `path` (links followed). Never holds more than
    // `maxBytes`: a larger file, or one that grows past it while being read, is TooLarge. Opening
    // must not block on a pipe or device at the path.
    virtual FileRead Read(const std::string& path, size_t maxBytes) = 0;

    // Creates or truncates the regular file at `path` (a symbolic link at the name is refused),
    // writes all of `bytes`, makes them durable on the storage and closes the file. On failure
    // the reason names the step ("fsync failed: No space left on device") and the file at `path`
    // may hold part of the bytes: callers write to a temporary name.
    virtual FileOutcome WriteDurably(const std::string& path, std::string_view bytes) = 0;

    // Renames in one step, replacing whatever file is at `to`; both in the same folder.
    virtual FileOutcome Rename(const std::string& from, const std::string& to) = 0;

    // Makes the names in a folder durable (after a rename). Some file systems refuse this for a
    // folder; callers treat it as best effort.
    virtual FileOutcome SyncFolder(const std::string& folder) = 0;

    // Deletes the file (or symbolic link) at the path; a missing path is success.
    virtual FileOutcome RemoveFile(const std::string& path) = 0;
    // Deletes the folder with everything in it; a missing path is success.
    virtual FileOutcome RemoveTree(const std::string& path) = 0;
    // Creates the folder and its missing ancestors; success when the folder exists afterwards.
    virtual FileOutcome CreateFolders(const std::string& path) = 0;

    // What the path names with links followed (a dangling link is Missing).
    virtual FileKind KindOf(const std::string& path) = 0;
    // Whether anything at all has the name, a dangling link included.
    virtual bool Exists(const std::string& path) = 0;

    // The names of the regular files directly in the folder, in the order the file system lists
    // them; empty when the folder is missing or unreadable.
    virtual std::vector<std::string> ListFileNames(const std::string& folder) = 0;

    // The path made absolute against the working folder (not resolving links); none when the
    // working folder is unknown.
    virtual std::optional<std::string> Absolute(const std::string& path) = 0;
    // The absolute path of an existing file or folder with every link resolved; none when it
    // does not exist or cannot be resolved.
    virtual std::optional<std::string> Canonical(const std::string& path) = 0;

    // The platform record's file system (core/PlatformServices.h); without one every operation
    // fails as described above.
    static FileSystem& Current();
};

}  // namespace engine
