// The player's files in a browser: Emscripten keeps /data in memory and mirrors it to IndexedDB
// only when asked. The page loads the mirror before the game starts (web/ceria.js); this file
// asks for the write-back. A write-back is asked after every rename (the step that completes an
// atomic save) and removal, and when the page is hidden; a request while one is running is run
// once more afterwards, so the last state always reaches IndexedDB.
#pragma once

#include "engine/backend/posix/PosixFileSystem.h"

namespace engine::web {

// Asks for a write-back of /data to IndexedDB (asynchronous; it never blocks the frame).
void SyncStorage();

class WebFileSystem final : public posix::PosixFileSystem {
public:
    FileOutcome Rename(const std::string& from, const std::string& to) override;
    FileOutcome RemoveFile(const std::string& path) override;
    FileOutcome RemoveTree(const std::string& path) override;
};

}  // namespace engine::web
