// Packaged resources: files shipped with the app under its assets folder, found by a path
// relative to that folder ("questions/quiz1.xml", "icons/coin.svg").
//
// The assets folder is the folder set with SetAssetsPath (tests), else the platform's
// (PlatformFolders; on a desktop the environment variable CERIA_ASSETS_DIR, else the installed or
// built assets beside the executable); while neither names one, no resource is found. Invariant: nothing outside the assets folder is ever handed out or read. A path
// that is absolute, climbs out with "..", or leads out through a symbolic link is refused with
// an error line; a resource that simply does not exist is reported as none without a line, so
// callers decide whether a missing resource is an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static std::string AssetsPath();
    // Replaces the assets folder; an empty text goes back to the platform's.
    static void SetAssetsPath(std::string_view folder);

    // The full path of an existing resource file, or none (refused paths log an error line).
    static std::optional<std::string> FullPath(std::string_view path);

    // The text of a resource without a leading byte-order mark, or none.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
