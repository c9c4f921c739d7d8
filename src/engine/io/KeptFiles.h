// Loading and saving the player's own files so that one damaged file never costs everything in
// it: the record files of the frame layer and the settings store both go through here.
//
// Invariants:
// - Each kept file has its previous good version beside it ("<file>.prev"): at the first write
//   of a run, the version that loaded well at the start of the run is put there, so a later
//   damage costs at most the last run's changes.
// - A file that cannot be decoded (or is larger than any file of ours) is damaged: it is moved
//   aside ("<file>.bad", see Files::SetAside) with an error line, so that no write can destroy
//   it, and the previous version is loaded instead, with a line saying so; when that is damaged
//   too it is set aside as well and the caller starts fresh.
// - A file that exists but cannot be read (permissions, an I/O error, a folder in its place) is
//   not damage: it is left where it is, the log says why, and no write of this run replaces it,
//   so an empty state never takes its place.
// What the run learnt is kept per path with the engine (EngineState.h). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/io/FileSystem.h"

namespace engine {

// What a load found.
enum class LoadOutcome {
    Loaded,            // the file decoded
    Missing,           // there was no file (a first start)
    RestoredPrevious,  // the file was damaged or gone and set aside; its previous version loaded
    Damaged,           // the file and its previous version were damaged: the caller starts fresh
    Unreadable,        // the file cannot be read: left alone, and never overwritten this run
};

class KeptFiles {
public:
    // Takes the bytes of a file; true when they decoded, else false with the reason in `error`.
    using Decode = std::function<bool(const std::string& bytes, std::string& error)>;

    // Loads `path`, or its previous version when it is damaged or gone. `owner` starts the log
    // lines ("Settings").
    static LoadOutcome Load(const std::string& path, const Decode& decode, std::string_view owner);
    // Replaces `path` with `bytes` atomically, first keeping the version that loaded this run as
    // the previous one; refuses (error line) a file that could not be read. Missing folders are
    // created. True when the bytes are on disk.
    static bool Write(const std::string& path, std::string_view bytes, std::string_view owner);
    // The same, telling what went wrong.
    static FileOutcome TryWrite(const std::string& path, std::string_view bytes, std::string_view owner);

    // The name of a file's previous good version.
    static std::string PreviousPath(const std::string& path) { return path + ".prev"; }
    // Sets a file aside as damaged, with an error line giving `reason`.
    static void SetAsideDamaged(const std::string& path, std::string_view reason,
                                std::string_view owner);

    // Forgets what this run learnt about the files (a new engine starts afresh as well).
    static void ResetForTests();
};

}  // namespace engine
