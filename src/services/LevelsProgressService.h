// Per-level progress: whether a level was started or completed, and an opaque text the game keeps
// with it (the math-cross game stores its saved game there).
//
// The records live in memory for the whole run and are written to "LevelsProgressData.json" when
// the app is paused or quits, when a level is reset, and when a record is created with saving.
// A record changed through SetProgress (the running game stores itself after every move) also
// reaches the file on its own: the change marks the records dirty, and the frame writes them
// once at least FLUSH_INTERVAL seconds have passed since the last write, so a burst of moves
// costs one write and no change waits much longer than that for the disk.
// Every save first raises `OnSaveBegin`, so a running game can store its state at the last
// moment; a listener may create a record there, which saves once more inside the save in
// progress, and the outer save then writes the file again, so the last write holds the
// listener's values.
//
// The file is UTF-8 behind a byte-order mark, one line without any blank:
//     {"Levels":[{"l":1,"p":1,"pp":0,"c":"X"}]}
// with the members of each record in exactly that order. Blanks are removed from the whole text
// on writing, so blanks inside a custom text do not survive a save. A file that is damaged,
// of the wrong shape or holds a progress state that does not exist is set aside with an error
// line, and the run starts from its previous version (SaveHelper.h), else with no records. One bad
// record drops that record alone: the others are kept, and the file is still set aside for
// inspection. A write that fails keeps the previous file and the records in memory. A progress
// file that could not be restored is told to the pupil (PupilNotices.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/io/Json.h"
#include "frame/BaseService.h"

namespace morvik {

enum class LevelProgressType : int32_t { None = 0, Started = 1, Done = 2 };

// One level's record, stored under the short names "l", "p", "pp" and "c".
class LevelProgressData {
public:
    LevelProgressData() = default;
    explicit LevelProgressData(int32_t index) : l(index) {}

    int32_t LevelNumber() const { return l; }
    LevelProgressType ProgressType() const { return static_cast<LevelProgressType>(p); }
    // None in a new record; the file stores none as an empty text.
    const std::optional<std::string>& CustomData() const { return c; }

    void SetCustomStr(std::optional<std::string> str) { c = std::move(str); }
    void SetProgressType(LevelProgressType type) { p = static_cast<int32_t>(type); }

    friend void to_json(engine::Json& json, const LevelProgressData& record);
    friend void from_json(const engine::Json& json, LevelProgressData& record);

private:
    int32_t l = 0;
    int32_t p = 0;
    int32_t pp = 0;  // kept as read; nothing sets it
    std::optional<std::string> c;
};

using LevelProgressRef = std::shared_ptr<LevelProgressData>;

// The file's root: the records in the order they were created. If several share a level
// number, the first one is used.
struct LevelsProgressData {
    std::vector<LevelProgressRef> Levels;
    // Records of the file that were not usable and were left out when it was read (never
    // written).
    int DroppedRecords = 0;

    friend void to_json(engine::Json& json, const LevelsProgressData& data);
    friend void from_json(const engine::Json& json, LevelsProgressData& data);
};

class LevelsProgressService : public BaseService {
    ENGINE_COMPONENT(LevelsProgressService)

    void Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete) override;

    // Raises OnSaveBegin, then writes every record (an empty list too).
    void Save();

    bool IsExistProgress(int32_t levelNumber, LevelProgressType progressType) const;
    // The first record of that level; when there is none, `defaultValue` (or a new record) is
    // appended and, with `withSave`, saved. The record is shared: changes to it are the service's
    // and reach the file with the next save.
    LevelProgressRef GetProgress(int32_t levelNumber, LevelProgressRef defaultValue = nullptr,
                                 bool withSave = false);
    // Sets the record's text and state; not written by this call (the save inside GetProgress
    // for a new record runs before the values are set) but by the frame's next flush, unless it
    // is made from an OnSaveBegin listener, whose values the save in progress writes.
    void SetProgress(int32_t levelNumber, std::string customStr, LevelProgressType type);
    // Whether a change waits for the frame's flush.
    bool IsDirty() const { return _isDirty; }
    // The record back to state None with an empty text, then saved.
    void ResetProgress(int32_t levelNumber);

    const std::vector<LevelProgressRef>& Levels() const { return _progress.Levels; }

    engine::CallbackList<> OnSaveBegin;

    std::string _saveFilename = "LevelsProgressData.json";

    // Unscaled seconds between two writes of the frame's flush.
    static constexpr double FLUSH_INTERVAL = 0.5;
    // Writes the dirty records once FLUSH_INTERVAL has passed since the last write.
    void Update() override;

    // Saves when the app is paused (not when it resumes) and when it quits; focus changes save
    // nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Reads the records from the file again (another pupil's folder became the one in use);
    // what is held is replaced, so the caller saves first.
    void Load();

private:
    LevelsProgressData _progress;
    bool _isDirty = false;
    int _savesRunning = 0;
    double _lastWrite = -FLUSH_INTERVAL;
};

}  // namespace morvik
