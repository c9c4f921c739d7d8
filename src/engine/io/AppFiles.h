// Where the app keeps its own files: "<persistent data folder>/<package identifier>/".
//
// The persistent data folder is the platform's (PlatformFolders; on a desktop $XDG_DATA_HOME,
// else $HOME/.local/share), else the working folder; the binary's --data-dir and the tests replace
// it with a folder of their own. Invariants: every path handed out is absolute and the persistent
// data folder never ends with "/" (unless it is the root), so an app file path is always the plain
// concatenation persistent folder + "/" + package identifier + "/" + file name.
//
// Several pupils share one device, each with a folder of their own inside the app folder: once a
// pupil folder is chosen (`SetPupilFolder("pupils/p1")`, kept with the engine, so a new engine
// starts without one), `FilePath` names files in it, and `SharedFilePath` names the few files all
// pupils share (the roster). Without a pupil folder both name files in the app folder itself.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AppFiles {
public:
    static constexpr std::string_view PACKAGE_IDENTIFIER = "org.ceria.matematik";

    // The persistent data folder in use, absolute and without a trailing "/".
    static std::string PersistentDataPath();
    // Replaces the persistent data folder (a relative folder is taken from the working folder);
    // an empty text goes back to the platform's folder.
    static void SetPersistentDataPath(std::string_view folder);

    // "<persistent data folder>/<package identifier>"
    static std::string AppDataPath();
    // "<persistent data folder>/<package identifier>/<fileName>"; the name may hold sub-folders.
    // With a pupil folder: "<persistent data folder>/<package identifier>/<pupil folder>/<fileName>".
    static std::string FilePath(std::string_view fileName);
    // "<persistent data folder>/<package identifier>/<fileName>", whoever plays.
    static std::string SharedFilePath(std::string_view fileName);

    // The current pupil's folder, relative to the app folder; empty for none.
    static void SetPupilFolder(std::string_view relativeFolder);
    static const std::string& PupilFolder();
};

}  // namespace engine
