// Whole-file access for the app's own data: atomic replacement, bounded reads, setting a damaged
// file aside, and the small folder operations the save helpers need.
//
// Invariants: a write either replaces the whole file with the new bytes or leaves the previous
// file exactly as it was (temporary file in the same folder, write, flush and fsync, rename); a
// read never allocates more than the caller's limit; no function throws. Every failure is one
// error line naming the path and the system's reason, and the function returns false or empty.
// Main thread only: the fixed temporary name "<name>.tmp" of WriteAtomic assumes one writer per
// file; WriteAtomicShared is for files other processes may write at the same moment. Every
// operation goes through the installed FileSystem (FileSystem.h); these are the policies on top.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileSystem.h"

namespace engine {

class Files {
public:
    // The largest file the app reads back in one piece; anything larger is not ours.
    static constexpr size_t DEFAULT_MAX_READ_BYTES = 64u * 1024u * 1024u;

    // Replaces the file at `path` with `bytes`. The folder must exist. On failure the previous
    // file (if any) is untouched, the temporary file is removed and an error line is logged.
    static bool WriteAtomic(const std::string& path, std::string_view bytes);
    // The same, telling what went wrong.
    static FileOutcome TryWriteAtomic(const std::string& path, std::string_view bytes);
    // The same through a temporary name of this write's own ("<name>.<token>-<n>.tmp", the token
    // drawn once per process), for files that several runs may write at once (two demos sharing
    // a screenshot folder): each write replaces the file whole, the last one stays. A crash may
    // leave its temporary file behind, so the player's own files keep WriteAtomic.
    static bool WriteAtomicShared(const std::string& path, std::string_view bytes);

    // The whole content of a regular file; none (with an error line) if it is missing, not a
    // regular file, larger than `maxBytes`, or cannot be read.
    static std::optional<std::string> Read(const std::string& path,
                                           size_t maxBytes = DEFAULT_MAX_READ_BYTES);

    // The folder part of a path: everything before the last "/" ("." without one, "/" for a
    // file in the root).
    static std::string FolderOf(const std::string& path);

    static bool IsFile(const std::string& path);
    static bool IsFolder(const std::string& path);

    // Creates the folder and its missing ancestors; true when the folder exists afterwards.
    static bool CreateFolders(const std::string& path);

    // Deletes the regular file at the path if there is one (anything else there is left alone);
    // false, with an error line, only when a removal was tried and failed.
    static bool RemoveFile(const std::string& path);
    // Deletes the folder at the path with everything in it if there is one; false, with an
    // error line, only when a removal was tried and failed.
    static bool RemoveFolder(const std::string& path);

    // The names (without the folder) of the regular files directly in the folder, in the order
    // the file system lists them; empty when the folder is missing.
    static std::vector<std::string> ListFileNames(const std::string& folder);

    // Moves a damaged file out of the way so that the next save cannot destroy it: it becomes
    // "<path>.bad", or "<path>.<n>.bad" with the smallest n >= 2 not yet taken, so an earlier
    // damaged file is never overwritten. Returns the new path, or none (error line) on failure.
    static std::optional<std::string> SetAside(const std::string& path);

    // Whether a relative path, read piece by piece at "/", names something strictly inside the
    // folder it is relative to: not absolute, no NUL byte, no ".." that climbs above the start,
    // and not the folder itself ("", ".", "a/..").
    static bool StaysInside(std::string_view relativePath);

    // The text without a leading UTF-8 byte-order mark (EF BB BF).
    static std::string_view StripByteOrderMark(std::string_view text);
    static constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";
};

}  // namespace engine
