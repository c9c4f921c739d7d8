#include "services/ResourcesService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "frame/InjectService.h"
#include "frame/PupilNotices.h"
#include "frame/SaveHelper.h"

namespace morvik {

// Converting a double outside the int range is undefined behaviour, so both ends are tested before
// the cast. 2.9 gives 2, -2.9 gives -2, and 3e9 gives 2147483647.
int TruncateToInt(double value) {
    // NaN fails both range comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

// ---- UserData ----

ResourceData& UserData::GetResourceData(std::string_view id) {
    auto found = std::find_if(Resources.begin(), Resources.end(),
                              [id](const ResourceData& r) { return r.Id == id; });
    if (found != Resources.end()) return *found;
    // The default becomes the stored amount here, so a default reconfigured later does not reach a
    // record that already holds the entry. Appending may move the vector's storage, which ends
    // earlier references into it.
    return Resources.emplace_back(ResourceData{std::string(id), GetResourceDefaultValue(id)});
}

// A resource not yet in the record starts from its default: with a default of 100, a change of -30
// on first use stores and returns 70.
double UserData::ChangeResource(std::string_view id, double value) {
    ResourceData& data = GetResourceData(id);
    data.Value += value;
    return data.Value;
}

void UserData::DeleteResource(std::string_view id) {
    auto found = std::find_if(Resources.begin(), Resources.end(),
                              [id](const ResourceData& r) { return r.Id == id; });
    if (found != Resources.end()) Resources.erase(found);
}

// The pointer leads into the shared configuration, which this record keeps alive. It is null both
// when no configuration is attached and when the id is not listed.
const ResourceConfigDouble* UserData::FindConfig(std::string_view id) const {
    if (!_resourcesConfigData) return nullptr;
    const auto& list = _resourcesConfigData->ResourcesDouble;
    auto found = std::find_if(list.begin(), list.end(),
                              [id](const ResourceConfigDouble& c) { return c.Id == id; });
    return found == list.end() ? nullptr : &*found;
}

double UserData::GetResourceDefaultValue(std::string_view id) const {
    const ResourceConfigDouble* config = FindConfig(id);
    return config ? config->DefaultValue : 0.0;
}

SpriteRef UserData::GetResourceSprite(std::string_view id) const {
    const ResourceConfigDouble* config = FindConfig(id);
    if (!config) {
        engine::Log::Error("UserData.GetResourceSprite: not sprite for resource = " +
                           std::string(id));
        return nullptr;
    }
    return config->Sprite;
}

// The order is name, entry count, then id and value for each entry. Read takes them back in the
// same order, so the two must change together.
void UserData::Write(engine::BinaryWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteCount(Resources.size());
    for (const ResourceData& resource : Resources) {
        writer.WriteString(resource.Id);
        writer.WriteDouble(resource.Value);
    }
}

std::optional<UserData> UserData::Read(engine::BinaryReader& reader) {
    UserData data;
    data.Name = reader.ReadString();
    // An entry is at least an empty id (its 4-byte length) and an 8-byte value.
    size_t count = reader.ReadCount(12);
    data.Resources.reserve(count);
    // The count comes from the file, so the loop also ends as soon as the reader reports a
    // failure.
    for (size_t i = 0; i < count && !reader.Failed(); ++i) {
        ResourceData resource;
        resource.Id = reader.ReadString();
        resource.Value = reader.ReadDouble();
        if (!std::isfinite(resource.Value)) return std::nullopt;
        data.Resources.push_back(std::move(resource));
    }
    return data;
}

// ---- ResourcesService ----

void ResourcesService::Init(std::shared_ptr<const AppData> appData,
                            CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    InjectService::Bind<ResourcesService>(this);
    Load();
    InitComplete(true);
}

void ResourcesService::Load() {
    LoadOutcome outcome = LoadOutcome::Missing;
    _userData = SaveHelper::Load<UserData>(FILENAME, &outcome);
    if (!_userData) _userData.emplace();
    if (outcome == LoadOutcome::Damaged || outcome == LoadOutcome::Unreadable)
        PupilNotices::Post(PupilNotices::COINS_NOT_RESTORED);
    if (_resourcesConfig) {
        _userData->Init(_resourcesConfig);
    } else {
        engine::Log::Error("ResourcesService.Init: _resourcesConfig is null");
    }
    SetResource(UserData::SESSIONS, GetResourceValue(UserData::SESSIONS) + 1, true);
}

// Not const, because the lookup may append an entry.
double ResourcesService::GetResourceValue(std::string_view id) {
    return _userData ? _userData->GetResourceData(id).Value : 0.0;
}

int ResourcesService::GetResourceValueInt(std::string_view id) {
    return TruncateToInt(GetResourceValue(id));
}

int ResourcesService::GetSessions() {
    return GetResourceValueInt(UserData::SESSIONS);
}

bool ResourcesService::IsLoaded(std::string_view operation, std::string_view id) const {
    if (_userData) return true;
    engine::Log::ErrorFormat("ResourcesService.{0}: called before Init; '{1}' is not changed",
                             operation, id);
    return false;
}

void ResourcesService::SetResource(std::string_view id, double value, bool needSave) {
    if (!IsLoaded("SetResource", id)) return;
    _userData->SetResource(id, value);
    // Without the save the value stays in memory until the next one, which writes it along with
    // the whole record.
    if (needSave) Save();
    OnUserUpdate.Invoke(std::string(id), value, nullptr);
}

void ResourcesService::ChangeResource(std::string_view id, double value,
                                      engine::GameObject* source) {
    if (!IsLoaded("ChangeResource", id)) return;
    double newValue = _userData->ChangeResource(id, value);
    Save();
    // One owned copy of the id serves both announcements, as the listeners take a string and not a
    // view.
    std::string key(id);
    OnChangeResource.Invoke(key, value, source);
    OnUserUpdate.Invoke(key, newValue, source);
}

void ResourcesService::DeleteResource(std::string_view id) {
    if (!IsLoaded("DeleteResource", id)) return;
    _userData->DeleteResource(id);
    Save();
    OnUserUpdate.Invoke(std::string(id), _userData->GetResourceData(id).Value, nullptr);
}

SpriteRef ResourcesService::GetResourceSprite(std::string_view id) const {
    if (!_userData) return nullptr;
    return _userData->GetResourceSprite(id);
}

void ResourcesService::Save() {
    if (_userData) SaveHelper::Save(*_userData, FILENAME);
}

}  // namespace morvik
