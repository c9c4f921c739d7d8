#include "engine/backend/posix/PosixPlatform.h"

#include "engine/backend/posix/PosixFileSystem.h"

namespace engine::posix {

void Install() {
    static PosixFileSystem fileSystem;
    FileSystem::Install(&fileSystem);
}

}  // namespace engine::posix
