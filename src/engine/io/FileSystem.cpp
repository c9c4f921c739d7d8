#include "engine/io/FileSystem.h"

#include "engine/core/PlatformServices.h"

namespace engine {

namespace {

constexpr const char* NOT_INSTALLED = "no file system is installed";

// What the engine sees before a backend installs a file system: nothing is there and nothing
// can be changed, so a run without one loses no data and says why on every attempt.
class NoFileSystem final : public FileSystem {
public:
    FileRead Read(const std::string&, size_t) override {
        return {ReadStatus::Unreadable, {}, NOT_INSTALLED};
    }
    FileOutcome WriteDurably(const std::string&, std::string_view) override { return Refused(); }
    FileOutcome Rename(const std::string&, const std::string&) override { return Refused(); }
    FileOutcome SyncFolder(const std::string&) override { return Refused(); }
    FileOutcome RemoveFile(const std::string&) override { return Refused(); }
    FileOutcome RemoveTree(const std::string&) override { return Refused(); }
    FileOutcome CreateFolders(const std::string&) override { return Refused(); }
    FileKind KindOf(const std::string&) override { return FileKind::Missing; }
    bool Exists(const std::string&) override { return false; }
    std::vector<std::string> ListFileNames(const std::string&) override { return {}; }
    std::optional<std::string> Absolute(const std::string&) override { return std::nullopt; }
    std::optional<std::string> Canonical(const std::string&) override { return std::nullopt; }

private:
    static FileOutcome Refused() { return FileOutcome::Failed(NOT_INSTALLED); }
};

}  // namespace

FileSystem& FileSystem::Current() {
    static NoFileSystem none;
    FileSystem* installed = Platform::Installed().fileSystem;
    return installed ? *installed : none;
}

}  // namespace engine
