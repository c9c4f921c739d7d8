#include "engine/io/Resources.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "engine/io/PlatformFolders.h"

namespace engine {

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

// Whether `inner` is `root` or lies below it, both already canonical (absolute, no "." or "..",
// no trailing "/" except the root itself).
bool IsWithin(const std::string& root, const std::string& inner) {
    if (!inner.starts_with(root)) return false;
    return inner.size() == root.size() || root.back() == '/' || inner[root.size()] == '/';
}

}  // namespace

std::string Resources::AssetsPath() {
    if (!Override().empty()) return Override();
    PlatformFolders* platform = PlatformFolders::Installed();
    return platform ? platform->AssetsFolder() : std::string();
}

void Resources::SetAssetsPath(std::string_view folder) {
    Override() = std::string(folder);
}

std::optional<std::string> Resources::FullPath(std::string_view path) {
    if (!Files::StaysInside(path)) {
        Log::ErrorFormat("Resources: refused path outside the assets folder: {0}", path);
        return std::nullopt;
    }
    const std::string folder = AssetsPath();
    if (folder.empty()) return std::nullopt;
    std::string full = folder + "/" + std::string(path);
    if (!Files::IsFile(full)) return std::nullopt;
    // The text stays inside; a symbolic link inside the folder could still lead out of it.
    FileSystem& fileSystem = FileSystem::Current();
    std::optional<std::string> root = fileSystem.Canonical(folder);
    std::optional<std::string> target = fileSystem.Canonical(full);
    if (!root || !target || !IsWithin(*root, *target)) {
        Log::ErrorFormat("Resources: refused path outside the assets folder: {0}", path);
        return std::nullopt;
    }
    return full;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto full = FullPath(path);
    if (!full) return std::nullopt;
    auto bytes = Files::Read(*full);
    if (!bytes) return std::nullopt;
    return std::string(Files::StripByteOrderMark(*bytes));
}

}  // namespace engine
