#include "engine/backend/posix/PosixFolders.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/io/DocumentsFolder.h"
#include "engine/io/Files.h"

#ifndef CERIA_ASSETS_FROM_BINARY
#define CERIA_ASSETS_FROM_BINARY "../share/ceria/assets"
#endif

namespace engine::posix {

namespace fs = std::filesystem;

namespace {

// user-dirs.dirs is a few lines; anything larger is not one.
constexpr size_t MAX_USER_DIRS_BYTES = 64 * 1024;

const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset, so callers get null or a non-empty value.
    return value && *value ? value : nullptr;
}

}  // namespace

std::string PosixFolders::DataFolder() {
    if (const char* xdg = Environment("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    if (const char* home = Environment("HOME")) return std::string(home) + "/.local/share";
    return {};
}

std::string PosixFolders::DocumentsFolder() {
    const char* home = Environment("HOME");
    if (!home) return {};
    const char* config = Environment("XDG_CONFIG_HOME");
    const std::string folder = config && *config == '/' ? std::string(config) : std::string(home) + "/.config";
    const std::string path = folder + "/user-dirs.dirs";
    // A missing file is the usual case on a server; only a file there is read.
    std::optional<std::string> text;
    if (Files::IsFile(path)) text = Files::Read(path, MAX_USER_DIRS_BYTES);
    return DocumentsFolderFrom(text ? std::optional<std::string_view>(*text) : std::nullopt, home).value_or("");
}

std::string PosixFolders::AssetsFolder() {
    if (const char* fromEnvironment = Environment("CERIA_ASSETS_DIR")) return fromEnvironment;
    // The executable does not move while it runs.
    static const std::string beside = AssetsFolderBeside(ExecutablePath());
    return beside;
}

std::string AssetsFolderBeside(const std::string& executablePath) {
    if (executablePath.empty()) return {};
    const fs::path folder = fs::path(executablePath).parent_path();
    for (const char* candidate : {CERIA_ASSETS_FROM_BINARY, "assets", "../assets"}) {
        std::error_code error;
        // The dots are resolved by text alone: /usr/bin with ../share/ceria/assets becomes
        // /usr/share/ceria/assets.
        fs::path path = (folder / candidate).lexically_normal();
        if (fs::is_directory(path, error)) return path.string();
    }
    return {};
}

std::string ExecutablePath() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace engine::posix
