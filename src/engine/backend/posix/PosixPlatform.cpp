#include "engine/backend/posix/PosixPlatform.h"

#include "engine/backend/posix/PosixFileSystem.h"
#include "engine/backend/posix/PosixFolders.h"
#include "engine/backend/posix/PosixNetwork.h"

namespace engine::posix {

void Fill(PlatformServices& platform) {
    static PosixFileSystem fileSystem;
    static PosixFolders folders;
    platform.fileSystem = &fileSystem;
    platform.folders = &folders;
    platform.reachability = &CurrentReachability;
}

}  // namespace engine::posix
