#include "engine/backend/web/WebStorage.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// One write-back at a time; a request during one marks it to run again when it ends.
EM_JS(void, ceria_sync_storage, (), {
    const state = Module.ceriaSync || (Module.ceriaSync = {running: false, again: false});
    if (state.running) { state.again = true; return; }
    state.running = true;
    FS.syncfs(false, function(error) {
        state.running = false;
        if (error) console.warn("Ceria: the saved game could not be written to browser storage", error);
        if (state.again) { state.again = false; _ceria_sync_again(); }
    });
});

}  // namespace

void SyncStorage() { ceria_sync_storage(); }

FileOutcome WebFileSystem::Rename(const std::string& from, const std::string& to) {
    FileOutcome outcome = PosixFileSystem::Rename(from, to);
    if (outcome.Ok()) SyncStorage();
    return outcome;
}

FileOutcome WebFileSystem::RemoveFile(const std::string& path) {
    FileOutcome outcome = PosixFileSystem::RemoveFile(path);
    if (outcome.Ok()) SyncStorage();
    return outcome;
}

FileOutcome WebFileSystem::RemoveTree(const std::string& path) {
    FileOutcome outcome = PosixFileSystem::RemoveTree(path);
    if (outcome.Ok()) SyncStorage();
    return outcome;
}

}  // namespace engine::web

// Called back by the write-back above when a request came while it ran.
extern "C" EMSCRIPTEN_KEEPALIVE void ceria_sync_again() { engine::web::SyncStorage(); }
