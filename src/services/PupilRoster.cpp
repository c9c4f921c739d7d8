#include "services/PupilRoster.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/AppFiles.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "frame/SaveHelper.h"

namespace morvik {

using engine::AppFiles;
using engine::Files;
using engine::Log;

namespace {

// Pupil folders looked for when the roster is lost with its previous version.
constexpr int MAX_PROBED_PUPILS = 99;

struct RosterState {
    PupilRosterData data;
};

PupilRosterData& Data() {
    return engine::EngineState::Current().Get<RosterState>().data;
}

std::string RosterPath() {
    return AppFiles::SharedFilePath(PupilRoster::FILENAME);
}

std::string DefaultName(int number) {
    return engine::Format("Pemain {0}", number);
}

PupilEntry NewEntry(PupilRosterData& data, std::string name, std::string picture) {
    const int number = data.NextNumber++;
    return {"p" + std::to_string(number), name.empty() ? DefaultName(number) : std::move(name),
            PupilRoster::CleanPicture(picture)};
}

bool Save() {
    return SaveHelper::SaveJson(Data(), RosterPath(), false, false);
}

// The one-player files directly in the app folder go into the first pupil's folder. Every file
// there is the player's (coins, progress, settings, their previous and damaged versions, reports);
// only the roster and what is left of its writes stay.
void MoveOnePlayerFiles(const std::string& toFolder) {
    const std::string appFolder = AppFiles::AppDataPath();
    for (const std::string& name : Files::ListFileNames(appFolder)) {
        if (name.starts_with(PupilRoster::FILENAME)) continue;
        if (!Files::CreateFolders(toFolder)) return;
        const std::string from = appFolder + "/" + name, to = toFolder + "/" + name;
        if (Files::IsFile(to)) {
            // Left by nobody we know; both stay, and the log says so.
            Log::WarningFormat("Pupils: {0} is not moved: {1} exists already", from, to);
            continue;
        }
        engine::FileOutcome moved = engine::FileSystem::Current().Rename(from, to);
        if (moved.Ok()) {
            Log::InfoFormat("Pupils: {0} is now the first pupil's ({1})", name, to);
        } else {
            Log::ErrorFormat("Pupils: cannot move {0} to {1}: {2}; it stays where it is", from, to,
                             moved.error);
        }
    }
}

// A roster for the pupil folders on disk, in number order.
PupilRosterData RebuildFromFolders() {
    PupilRosterData data;
    for (int number = 1; number <= MAX_PROBED_PUPILS; ++number) {
        const std::string id = "p" + std::to_string(number);
        if (!Files::IsFolder(AppFiles::SharedFilePath(PupilRoster::FolderOf(id)))) continue;
        data.Pupils.push_back({id, DefaultName(number), std::string(PupilRoster::PICTURES[0])});
        data.NextNumber = number + 1;
    }
    return data;
}

bool ValidRoster(const PupilRosterData& data) {
    if (data.NextNumber < 1) return false;
    for (const PupilEntry& pupil : data.Pupils) {
        // An id names a folder: only the roster's own "p<number>" forms are accepted.
        if (pupil.Id.size() < 2 || pupil.Id[0] != 'p' ||
            !std::all_of(pupil.Id.begin() + 1, pupil.Id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
    }
    return true;
}

}  // namespace

void PupilRoster::Open() {
    engine::LoadOutcome outcome = engine::LoadOutcome::Missing;
    auto loaded = SaveHelper::LoadJson<PupilRosterData>(RosterPath(), false, &outcome);
    PupilRosterData& data = Data();
    data = loaded && ValidRoster(*loaded) ? std::move(*loaded) : PupilRosterData{};
    if (loaded && !ValidRoster(*loaded))
        Log::Error("Pupils: the roster names folders of its own making only; rebuilt from the folders");
    bool changed = false;
    if (data.Pupils.empty()) {
        data = RebuildFromFolders();
        if (data.Pupils.empty()) data.Pupils.push_back(NewEntry(data, "", ""));
        changed = true;
    }
    for (PupilEntry& pupil : data.Pupils) pupil.Picture = CleanPicture(pupil.Picture);
    if (!Find(data.Current)) {
        data.Current = data.Pupils.front().Id;
        changed = true;
    }
    // Only before the first roster is written, so a start killed half-way moves the rest next time.
    if (outcome == engine::LoadOutcome::Missing) MoveOnePlayerFiles(AppFiles::SharedFilePath(FolderOf(data.Pupils.front().Id)));
    AppFiles::SetPupilFolder(FolderOf(data.Current));
    // Made at once, so a roster rebuilt from the folders finds every pupil, even one who never saved.
    for (const PupilEntry& pupil : data.Pupils) Files::CreateFolders(AppFiles::SharedFilePath(FolderOf(pupil.Id)));
    if (changed || outcome != engine::LoadOutcome::Loaded) Save();
}

const std::vector<PupilEntry>& PupilRoster::Pupils() {
    return Data().Pupils;
}

const PupilEntry& PupilRoster::Current() {
    if (const PupilEntry* current = Find(Data().Current)) return *current;
    if (Data().Pupils.empty()) Open();
    return Data().Pupils.front();
}

const PupilEntry* PupilRoster::Find(std::string_view id) {
    for (const PupilEntry& pupil : Data().Pupils)
        if (pupil.Id == id) return &pupil;
    return nullptr;
}

std::string PupilRoster::FolderOf(std::string_view id) {
    return std::string(PUPILS_FOLDER) + "/" + std::string(id);
}

std::optional<std::string> PupilRoster::Add(std::string_view name, std::string_view picture) {
    std::string clean = CleanName(name);
    if (clean.empty()) return std::nullopt;
    PupilEntry entry = NewEntry(Data(), std::move(clean), std::string(picture));
    Data().Pupils.push_back(entry);
    Files::CreateFolders(AppFiles::SharedFilePath(FolderOf(entry.Id)));
    Save();
    return entry.Id;
}

bool PupilRoster::Rename(std::string_view id, std::string_view name) {
    std::string clean = CleanName(name);
    auto& pupils = Data().Pupils;
    auto found = std::find_if(pupils.begin(), pupils.end(), [id](const PupilEntry& p) { return p.Id == id; });
    if (clean.empty() || found == pupils.end()) return false;
    found->Name = std::move(clean);
    return Save();
}

bool PupilRoster::SetPicture(std::string_view id, std::string_view picture) {
    auto& pupils = Data().Pupils;
    auto found = std::find_if(pupils.begin(), pupils.end(), [id](const PupilEntry& p) { return p.Id == id; });
    if (found == pupils.end()) return false;
    found->Picture = CleanPicture(picture);
    return Save();
}

bool PupilRoster::Remove(std::string_view id, std::string_view dateText) {
    auto& pupils = Data().Pupils;
    auto found = std::find_if(pupils.begin(), pupils.end(), [id](const PupilEntry& p) { return p.Id == id; });
    if (found == pupils.end() || pupils.size() < 2) return false;
    const std::string folder = AppFiles::SharedFilePath(FolderOf(id));
    if (Files::IsFolder(folder)) {
        const std::string removedFolder = AppFiles::SharedFilePath(REMOVED_FOLDER);
        std::string aside = removedFolder + "/" + std::string(id) + "-" + std::string(dateText);
        for (int n = 2; engine::FileSystem::Current().Exists(aside); ++n)
            aside = removedFolder + "/" + std::string(id) + "-" + std::string(dateText) + "-" + std::to_string(n);
        Files::CreateFolders(removedFolder);
        engine::FileOutcome moved = engine::FileSystem::Current().Rename(folder, aside);
        if (!moved.Ok()) {
            Log::ErrorFormat("Pupils: cannot set {0} aside as {1}: {2}; the pupil stays", folder, aside,
                             moved.error);
            return false;
        }
        Log::InfoFormat("Pupils: the files of {0} are kept in {1}", found->Name, aside);
    }
    const bool wasCurrent = Data().Current == id;
    pupils.erase(found);
    if (wasCurrent) Select(pupils.front().Id);
    return Save();
}

bool PupilRoster::Select(std::string_view id) {
    if (!Find(id)) return false;
    Data().Current = std::string(id);
    AppFiles::SetPupilFolder(FolderOf(id));
    Save();
    return true;
}

std::string PupilRoster::CleanName(std::string_view name) {
    if (!engine::IsValidUtf8(name)) return {};
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!name.empty() && space(name.front())) name.remove_prefix(1);
    while (!name.empty() && space(name.back())) name.remove_suffix(1);
    std::string kept;
    for (size_t i = 0; i < name.size();) {
        const size_t length = engine::Utf8SequenceLength(name.substr(i));
        if (kept.size() + length > MAX_NAME_BYTES) break;
        // Control characters would break a line of a report; they become spaces.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        kept += length == 1 && c < 0x20 ? std::string(" ") : std::string(name.substr(i, length));
        i += length;
    }
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    return kept;
}

std::string PupilRoster::CleanPicture(std::string_view picture) {
    for (std::string_view known : PICTURES)
        if (known == picture) return std::string(known);
    return std::string(PICTURES[0]);
}

}  // namespace morvik
