// The file system of a POSIX system (Linux desktops, the armhf target): the engine's file table
// over open, write, fsync, rename and the standard library's folder operations. A missing path
// (or one through a file where a folder should be) reads as Missing; every other refusal of the
// system (permissions, I/O, a loop of links) as Unreadable.
#pragma once

#include "engine/io/FileSystem.h"

namespace engine::posix {

class PosixFileSystem : public FileSystem {
public:
    FileRead Read(const std::string& path, size_t maxBytes) override;
    FileOutcome WriteDurably(const std::string& path, std::string_view bytes) override;
    FileOutcome Rename(const std::string& from, const std::string& to) override;
    FileOutcome SyncFolder(const std::string& folder) override;
    FileOutcome RemoveFile(const std::string& path) override;
    FileOutcome RemoveTree(const std::string& path) override;
    FileOutcome CreateFolders(const std::string& path) override;
    FileKind KindOf(const std::string& path) override;
    bool Exists(const std::string& path) override;
    std::vector<std::string> ListFileNames(const std::string& folder) override;
    std::optional<std::string> Absolute(const std::string& path) override;
    std::optional<std::string> Canonical(const std::string& path) override;
};

}  // namespace engine::posix
