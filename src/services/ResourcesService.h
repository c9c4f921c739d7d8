// The player's named numeric resources: coins ("coin"), free spins ("spin"), the launch counter
// ("sessions") and whatever other ids the designer configures.
//
// `ResourcesService` keeps them in one `UserData` record and writes the whole record to
// "ResourcesSave.dat" after every change, so nothing needs saving on pause or quit. Every change
// runs in the same order: the record changes, the file is written, `OnChangeResource` is raised
// (only for `ChangeResource`), then `OnUserUpdate`; a listener therefore always finds the new
// value both in the service and on disk. A resource that was never stored takes its configured
// default the first time it is read, and that read adds its entry to the record.
//
// The file holds exactly the player's name and the ordered (id, value) pairs. A damaged file is
// set aside by the save helpers and start-up goes on with a fresh record; a write that fails
// keeps the previous file and the values in memory stay right for the run. Amounts are never
// limited: callers that spend test the balance first.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/BinaryArchive.h"
#include "engine/core/Callback.h"
#include "engine/ui/Ui.h"
#include "frame/BaseService.h"

namespace engine {
class GameObject;
}

namespace morvik {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// One stored resource.
struct ResourceData {
    std::string Id;  // compared exactly, case-sensitive
    double Value = 0;
};

struct ResourceConfigDouble {
    std::string Id;
    SpriteRef Sprite;
    double DefaultValue = 0;
};

// Configured text resources; kept for the designer, no operation reads them.
struct ResourceConfigString {
    std::string Id;
    SpriteRef Sprite;
    std::string DefaultValue;
};

// Defaults and icons of the resources.
struct ResourcesConfig {
    std::vector<ResourceConfigDouble> ResourcesDouble;
    std::vector<ResourceConfigString> ResourcesString;
};

// The player record stored in "ResourcesSave.dat".
class UserData {
public:
    static constexpr std::string_view SESSIONS = "sessions";

    std::string Name;
    // In the order the entries were first read or set.
    std::vector<ResourceData> Resources;

    void Init(std::shared_ptr<const ResourcesConfig> config) {
        _resourcesConfigData = std::move(config);
    }

    // The first entry with that id; a missing one is appended with its default first. The
    // reference stays valid until the next entry is appended.
    ResourceData& GetResourceData(std::string_view id);
    void SetResource(std::string_view id, double value) { GetResourceData(id).Value = value; }
    // Adds `value` and returns the new amount.
    double ChangeResource(std::string_view id, double value);
    // Removes the first entry with that id, if any.
    void DeleteResource(std::string_view id);
    // The configured icon; none, with an error line, when the id is not configured.
    SpriteRef GetResourceSprite(std::string_view id) const;

    // The file holds the name and the ordered (id, value) pairs, never the configuration. A
    // value that is not a finite number cannot come from play, so such a file is refused as
    // damaged instead of spreading NaN through every balance check.
    void Write(engine::BinaryWriter& writer) const;
    static std::optional<UserData> Read(engine::BinaryReader& reader);

private:
    const ResourceConfigDouble* FindConfig(std::string_view id) const;
    double GetResourceDefaultValue(std::string_view id) const;

    std::shared_ptr<const ResourcesConfig> _resourcesConfigData;  // never stored
};

class ResourcesService : public BaseService {
    ENGINE_COMPONENT(ResourcesService)

    static constexpr std::string_view FILENAME = "ResourcesSave.dat";

    // (id, amount added, source element or nullptr)
    using ChangeList = engine::CallbackList<const std::string&, double, engine::GameObject*>;

    void Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete) override;
    // Reads the record file (at Init, and again when another pupil's folder became the one in
    // use) and counts a session of its player.
    void Load();

    // 0 before Init.
    double GetResourceValue(std::string_view id);
    // Truncated toward zero, held within the int range (a value beyond it reads as the nearest
    // end, so a huge balance never wraps into a negative one).
    int GetResourceValueInt(std::string_view id);
    int GetSessions();

    // Sets the value, saving unless told not to; then OnUserUpdate.
    void SetResource(std::string_view id, double value, bool needSave = true);
    // A switch kept as a resource: 1 or 0, saved. Named apart from SetResource so that a number
    // can never be taken for a switch (a bool overload turned SetResource("coin", 5) into 1).
    void SetResourceFlag(std::string_view id, bool value) { SetResource(id, value ? 1.0 : 0.0); }
    void ChangeResource(std::string_view id, double value, engine::GameObject* source = nullptr);
    // The entry is removed and the file written; the OnUserUpdate that follows reads the entry
    // again, which re-creates it with its default in memory (the file lacks it until the next
    // save).
    void DeleteResource(std::string_view id);
    SpriteRef GetResourceSprite(std::string_view id) const;

    // Raised by ChangeResource with the amount added (negative for spending).
    ChangeList OnChangeResource;
    // Raised after every change with the value after the change.
    ChangeList OnUserUpdate;

    std::shared_ptr<const ResourcesConfig> _resourcesConfig;  // designer-set

private:
    // A change before Init has no record to go to: an error line, and the change is dropped.
    bool IsLoaded(std::string_view operation, std::string_view id) const;
    void Save();

    std::optional<UserData> _userData;
};

// Truncates toward zero into the int range: NaN reads 0, values beyond the range their end.
int TruncateToInt(double value);

}  // namespace morvik
