#include "engine/io/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/io/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

// Whether `inner` is `root` or lies below it, both already canonical.
bool IsWithin(const fs::path& root, const fs::path& inner) {
    auto [rootEnd, innerAt] = std::mismatch(root.begin(), root.end(), inner.begin(), inner.end());
    return rootEnd == root.end();
}

}  // namespace

std::string Resources::AssetsPath() {
    if (!Override().empty()) return Override();
    if (const char* fromEnvironment = std::getenv("CERIA_ASSETS_DIR");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return CERIA_ASSETS_DIR;
}

void Resources::SetAssetsPath(std::string_view folder) {
    Override() = std::string(folder);
}

std::optional<std::string> Resources::FullPath(std::string_view path) {
    if (!Files::StaysInside(path)) {
        Log::ErrorFormat("Resources: refused path outside the assets folder: {0}", path);
        return std::nullopt;
    }
    std::string full = AssetsPath() + "/" + std::string(path);
    if (!Files::IsFile(full)) return std::nullopt;
    // The text stays inside; a symbolic link inside the folder could still lead out of it.
    std::error_code rootError, fileError;
    fs::path root = fs::canonical(AssetsPath(), rootError);
    fs::path target = fs::canonical(full, fileError);
    if (rootError || fileError || !IsWithin(root, target)) {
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
