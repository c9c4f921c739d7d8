// The pupils who play on this device, and which of them is playing now.
//
// Each pupil has a folder of their own, "pupils/<id>" inside the app folder, which holds all of
// that pupil's files (coins, level progress and saved game, settings with the high scores, play
// history): the frame layer's files follow AppFiles' pupil folder, which `Open` and `Select` set.
// The roster itself is the one shared file, "Pupils.json" in the app folder, a kept file (its
// previous version beside it).
//
// Invariants that protect the pupils' data:
// - There is always at least one pupil, and the current one is on the roster.
// - A data folder of a version that knew one player (its files directly in the app folder) becomes
//   the first pupil's: every file there is moved into "pupils/p1" before the roster is first
//   written, so a start that is killed half-way moves the rest on the next start.
// - A roster that is damaged together with its previous version is rebuilt from the pupil folders
//   on disk, so no pupil's files are orphaned (their names become "Pemain N" again).
// - A removed pupil's folder is moved to "removed/<id>-<date>" inside the app folder, never deleted.
// - Names are kept as given (trimmed, at most MAX_NAME_BYTES of whole UTF-8 characters); they
//   never become part of a path: folders are named by the roster's own ids.
// Main thread only; the roster lives with the engine (EngineState.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace morvik {

struct PupilEntry {
    std::string Id;       // "p1", "p2", ...: also the folder name
    std::string Name;
    std::string Picture;  // a picture name of PICTURES
    CERIA_JSON_MEMBERS(PupilEntry, Id, Name, Picture)
};

struct PupilRosterData {
    std::vector<PupilEntry> Pupils;
    std::string Current;
    int32_t NextNumber = 1;
    CERIA_JSON_MEMBERS(PupilRosterData, Pupils, Current, NextNumber)
};

class PupilRoster {
public:
    static constexpr std::string_view FILENAME = "Pupils.json";
    static constexpr std::string_view PUPILS_FOLDER = "pupils";
    static constexpr std::string_view REMOVED_FOLDER = "removed";
    static constexpr size_t MAX_NAME_BYTES = 40;
    // The pictures a pupil chooses from: SVGs under assets/pupils/.
    static constexpr std::string_view PICTURES[] = {"pupils/kucing.svg", "pupils/bintang.svg",
                                                    "pupils/bunga.svg", "pupils/roket.svg",
                                                    "pupils/ikan.svg", "pupils/pokok.svg"};

    // Loads the roster (moving a one-player data folder into the first pupil's) and makes the
    // current pupil's folder the one in use.
    static void Open();

    static const std::vector<PupilEntry>& Pupils();
    static const PupilEntry& Current();
    static const PupilEntry* Find(std::string_view id);
    // "pupils/<id>", relative to the app folder.
    static std::string FolderOf(std::string_view id);

    // Adds a pupil and returns their id; none (nothing changes) for an empty name.
    static std::optional<std::string> Add(std::string_view name, std::string_view picture);
    static bool Rename(std::string_view id, std::string_view name);
    static bool SetPicture(std::string_view id, std::string_view picture);
    // Sets the pupil's folder aside and drops them; refused for the last pupil. When the current
    // pupil goes, the first one left becomes current.
    static bool Remove(std::string_view id, std::string_view dateText);
    // Makes `id` current and their folder the one in use; false for an unknown id. The caller
    // saves the previous pupil's files first and reloads what it holds afterwards.
    static bool Select(std::string_view id);

    // A name as it is kept: trimmed, cut at MAX_NAME_BYTES on a character boundary; empty when
    // nothing is left or it is not UTF-8.
    static std::string CleanName(std::string_view name);
    // The picture kept for `picture`: itself when it is one of PICTURES, else the first.
    static std::string CleanPicture(std::string_view picture);
};

}  // namespace morvik
