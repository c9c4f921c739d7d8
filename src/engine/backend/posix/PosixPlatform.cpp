#include "engine/backend/posix/PosixPlatform.h"

#include "engine/backend/posix/PosixFileSystem.h"
#include "engine/backend/posix/PosixFolders.h"

namespace engine::posix {

void Install() {
    static PosixFileSystem fileSystem;
    FileSystem::Install(&fileSystem);
    static PosixFolders folders;
    PlatformFolders::Install(&folders);
}

}  // namespace engine::posix
