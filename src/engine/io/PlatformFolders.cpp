/*
 * Keeps one process-wide pointer to the installed folder table; it starts null, and replacing it
 * deletes nothing.
 */
#include "engine/io/PlatformFolders.h"

namespace engine {

namespace {

PlatformFolders*& Current() {
    static PlatformFolders* folders = nullptr;
    return folders;
}

}  // namespace

void PlatformFolders::Install(PlatformFolders* folders) {
    Current() = folders;
}

PlatformFolders* PlatformFolders::Installed() {
    return Current();
}

}  // namespace engine
