#include "engine/io/PlatformFolders.h"

#include "engine/core/PlatformServices.h"

namespace engine {

PlatformFolders* PlatformFolders::Installed() {
    return Platform::Installed().folders;
}

}  // namespace engine
