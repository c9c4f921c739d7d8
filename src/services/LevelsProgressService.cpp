#include "services/LevelsProgressService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/InjectService.h"
#include "frame/PupilNotices.h"
#include "frame/SaveHelper.h"

namespace morvik {

void to_json(engine::Json& json, const LevelProgressData& record) {
    json = engine::Json::object();
    json["l"] = record.l;
    json["p"] = record.p;
    json["pp"] = record.pp;
    // An absent string is written as an empty one, so after a reload it is present and empty.
    json["c"] = record.c.value_or(std::string());
}

void from_json(const engine::Json& json, LevelProgressData& record) {
    engine::RequireJsonObject(json);
    engine::ReadJsonMember(json, "l", record.l);
    engine::ReadJsonMember(json, "p", record.p);
    engine::ReadJsonMember(json, "pp", record.pp);
    if (json.contains("c")) {
        std::string value;
        engine::ReadJsonMember(json, "c", value);
        record.c = std::move(value);
    }
    // A state outside the three would answer no IsExistProgress question and could never be
    // reset to a known one by the game: the file is not ours.
    if (record.p < 0 || record.p > static_cast<int32_t>(LevelProgressType::Done))
        engine::RejectJson(engine::Format("p: no progress state {0}", record.p));
}

void to_json(engine::Json& json, const LevelsProgressData& data) {
    json = engine::Json::object();
    engine::Json& levels = json["Levels"] = engine::Json::array();
    for (const LevelProgressRef& record : data.Levels) levels.push_back(*record);
}

void from_json(const engine::Json& json, LevelsProgressData& data) {
    engine::RequireJsonObject(json);
    data.Levels.clear();
    data.DroppedRecords = 0;
    auto levels = json.find("Levels");
    if (levels == json.end()) return;
    if (!levels->is_array()) engine::RejectJson("Levels: not an array");
    for (const engine::Json& item : *levels) {
        try {
            auto record = std::make_shared<LevelProgressData>();
            from_json(item, *record);
            data.Levels.push_back(std::move(record));
        } catch (const std::exception& error) {
            engine::Log::ErrorFormat("LevelsProgressService: a record is dropped: {0}",
                                     error.what());
            ++data.DroppedRecords;
        }
    }
}

void LevelsProgressService::Init(std::shared_ptr<const AppData> appData,
                                 CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    Load();
    // Bound only after loading, so code that gets the service by injection finds the stored
    // progress in place.
    InjectService::Bind<LevelsProgressService>(this);
    InitComplete(true);
}

void LevelsProgressService::Load() {
    LoadOutcome outcome = LoadOutcome::Missing;
    auto loaded = SaveHelper::LoadJson<LevelsProgressData>(_saveFilename, true, &outcome);
    _progress = loaded ? std::move(*loaded) : LevelsProgressData{};
    if (_progress.DroppedRecords > 0) {
        // A later Save writes the shortened list under the same name, so the file is set aside
        // before that.
        SaveHelper::SetAsideDamaged(SaveHelper::GetPath(_saveFilename),
                                    engine::Format("{0} of its records are not usable",
                                                   _progress.DroppedRecords));
    }
    // A missing file, as on a first start, posts no notice.
    if (outcome == LoadOutcome::Damaged || outcome == LoadOutcome::Unreadable ||
        _progress.DroppedRecords > 0)
        PupilNotices::Post(PupilNotices::GAME_NOT_RESTORED);
}

void LevelsProgressService::Save() {
    // A handler can cause a nested Save, by asking for a new level's record for example, hence a
    // counter and not a flag. The file is written after the handlers, so it includes what they
    // change.
    ++_savesRunning;
    OnSaveBegin.Invoke();
    --_savesRunning;
    _isDirty = false;
    _lastWrite = engine::Time::UnscaledTime();
    SaveHelper::SaveJson(_progress, _saveFilename, true, true);
}

void LevelsProgressService::Update() {
    // The interval runs from the last write, not from the change: after a long quiet spell a
    // change is written at the next Update, while rapid changes share one write.
    if (_isDirty && engine::Time::UnscaledTime() - _lastWrite >= FLUSH_INTERVAL) Save();
}

bool LevelsProgressService::IsExistProgress(int32_t levelNumber,
                                            LevelProgressType progressType) const {
    return std::any_of(
        _progress.Levels.begin(), _progress.Levels.end(), [&](const LevelProgressRef& r) {
            return r->LevelNumber() == levelNumber && r->ProgressType() == progressType;
        });
}

// The record returned is the one in the list, so edits through it reach the next save but do not
// mark the list as changed. A defaultValue is stored as it is and must carry levelNumber itself,
// or later lookups miss it.
LevelProgressRef LevelsProgressService::GetProgress(int32_t levelNumber,
                                                    LevelProgressRef defaultValue, bool withSave) {
    auto found = std::find_if(
        _progress.Levels.begin(), _progress.Levels.end(),
        [levelNumber](const LevelProgressRef& r) { return r->LevelNumber() == levelNumber; });
    if (found != _progress.Levels.end()) return *found;
    LevelProgressRef record =
        defaultValue ? std::move(defaultValue) : std::make_shared<LevelProgressData>(levelNumber);
    _progress.Levels.push_back(record);
    if (withSave) Save();
    return record;
}

void LevelsProgressService::SetProgress(int32_t levelNumber, std::string customStr,
                                        LevelProgressType type) {
    LevelProgressRef record = GetProgress(levelNumber, nullptr, true);
    record->SetCustomStr(std::move(customStr));
    record->SetProgressType(type);
    // While OnSaveBegin runs, the write that follows already covers this change, so no further one
    // is requested.
    if (_savesRunning == 0) _isDirty = true;
}

void LevelsProgressService::ResetProgress(int32_t levelNumber) {
    LevelProgressRef record = GetProgress(levelNumber, nullptr, true);
    record->SetCustomStr(std::string());
    record->SetProgressType(LevelProgressType::None);
    Save();
}

void LevelsProgressService::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void LevelsProgressService::OnApplicationQuit() {
    Save();
}

}  // namespace morvik
