/*
 * Registers function-local statics for files and folders, so they are built on the first call and
 * a repeated call registers the same objects.
 */
#include "engine/backend/posix/PosixPlatform.h"

#include "engine/backend/posix/PosixFileSystem.h"
#include "engine/backend/posix/PosixFolders.h"
#include "engine/backend/posix/PosixNetwork.h"

namespace engine::posix {

void Install() {
    static PosixFileSystem fileSystem;
    FileSystem::Install(&fileSystem);
    static PosixFolders folders;
    PlatformFolders::Install(&folders);
    Reachability::SetPlatformProbe(&CurrentReachability);
}

}  // namespace engine::posix
