// The platform's folders on a POSIX desktop.
//
// Data: $XDG_DATA_HOME when it is absolute, else $HOME/.local/share, else none.
// Documents: as `xdg-user-dir DOCUMENTS` finds them (io/DocumentsFolder.h), else none.
// Assets: $CERIA_ASSETS_DIR when set and not empty (tests and developers point it anywhere), else
// the first existing folder among, relative to the running executable's folder: the installed
// layout (CERIA_ASSETS_FROM_BINARY, "../share/ceria/assets" for a standard prefix), then the build
// tree's ("assets" beside the game, "../assets" beside a test or benchmark one folder down). No
// build path is compiled in, so an installed or moved tree finds its own assets.
#pragma once

#include <string>

#include "engine/io/PlatformFolders.h"

namespace engine::posix {

class PosixFolders final : public PlatformFolders {
public:
    std::string DataFolder() override;
    std::string AssetsFolder() override;
    std::string DocumentsFolder() override;
};

// The assets folder for an executable at `executablePath` (absolute), by the order above without
// the environment; empty when none of the candidates is a folder.
std::string AssetsFolderBeside(const std::string& executablePath);

// The running executable's absolute path (/proc/self/exe); empty when the system hides it.
std::string ExecutablePath();

}  // namespace engine::posix
