#include "engine/io/Settings.h"

#include <utility>

#include "engine/io/AppFiles.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/KeptFiles.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";
constexpr const char* STRINGS = "strings";
constexpr std::string_view OWNER = "Settings";

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : _filePath(std::move(filePath)) {
    Load();
}

template <typename T>
T SettingsStore::Get(std::string_view key, T defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // get_if gives null when the key holds another type, so there is no conversion: an integer 3
    // read as a float yields the default.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    Save();
}

void SettingsStore::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    Save();
}

void SettingsStore::Set(std::string_view key, Value value) {
    auto found = _values.find(key);
    if (found != _values.end()) {
        // An equal value causes no file write. Variants compare their type first, so integer 1 and
        // float 1.0 differ and the new one is stored; a NaN never equals itself and is written
        // each time.
        if (found->second == value) return;
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    Save();
}

bool SettingsStore::Save() {
    if (_filePath.empty()) return true;
    Json root = {{INTS, Json::object()}, {FLOATS, Json::object()}, {STRINGS, Json::object()}};
    for (const auto& [key, value] : _values) {
        // The key is bound by name: clang before 16 cannot capture a structured binding.
        std::visit(
            [&root, &name = key](const auto& stored) {
                using T = std::decay_t<decltype(stored)>;
                const char* section = std::is_same_v<T, int32_t> ? INTS
                                      : std::is_same_v<T, float> ? FLOATS
                                                                 : STRINGS;
                root[section][name] = ToJson(stored);
            },
            value);
    }
    const bool written = KeptFiles::Write(_filePath, DumpJson(root, JsonStyle::Compact), OWNER);
    if (!written) Settings::OnWriteFailed().Invoke();
    return written;
}

void SettingsStore::Load() {
    _loadOutcome = KeptFiles::Load(
        _filePath,
        [this](const std::string& text, std::string& error) {
            std::optional<Json> root = ParseJson(text, _filePath);
            if (!root || !root->is_object()) {
                error = "it is not a JSON object of settings";
                return false;
            }
            auto readSection = [this, &root](const char* section, auto typeTag) {
                using T = decltype(typeTag);
                auto entries = root->find(section);
                if (entries == root->end()) return;
                if (!entries->is_object()) {
                    Log::WarningFormat("Settings: {0}: \"{1}\" is not an object; skipped", _filePath,
                                       section);
                    return;
                }
                for (const auto& [key, json] : entries->items()) {
                    try {
                        T value{};
                        json_detail::ReadValue(json, value);
                        _values.insert_or_assign(key, Value(std::move(value)));
                    } catch (const std::exception& error) {
                        Log::WarningFormat("Settings: {0}: entry \"{1}\" skipped: {2}", _filePath, key,
                                           error.what());
                    }
                }
            };
            readSection(INTS, int32_t{});
            readSection(FLOATS, float{});
            readSection(STRINGS, std::string{});
            return true;
        },
        OWNER);
}

namespace {
// The current engine's store (EngineState.h); none until opened or first used.
struct OpenStore {
    std::unique_ptr<SettingsStore> store;
    CallbackList<> onWriteFailed;
};
}  // namespace

// Returns the slot itself, not the store, so callers can test it for null and fill it.
std::unique_ptr<SettingsStore>& Settings::Current() {
    return EngineState::Current().Get<OpenStore>().store;
}

CallbackList<>& Settings::OnWriteFailed() {
    return EngineState::Current().Get<OpenStore>().onWriteFailed;
}

void Settings::Open() {
    Open(AppFiles::FilePath(FILE_NAME));
}

void Settings::Open(std::string filePath) {
    // The new store is built and loaded before the old one is destroyed, so references obtained
    // earlier from Store() dangle afterwards.
    Current() = std::make_unique<SettingsStore>(std::move(filePath));
}

SettingsStore& Settings::Store() {
    auto& store = Current();
    if (!store) {
        Log::Warning("Settings: no settings file is open; values are kept in memory only");
        // The store stays in the slot, which is why the warning does not repeat on the next call.
        store = std::make_unique<SettingsStore>();
    }
    return *store;
}

}  // namespace engine
