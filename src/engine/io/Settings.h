// The key/value settings store: integers, floats and texts under text keys, kept across runs.
//
// One `SettingsStore` serves each engine (EngineState.h); game code reaches it through the static
// facade `Settings` (`Settings::GetInt("SettingsIsSound", 1)`). The app opens the store on its
// file at start-up with `Settings::Open()` (the file "Settings.json" in the app data folder);
// tests call `Settings::Open(path)` on a temporary folder or use the store a new engine starts
// with: until one is opened the facade uses a store in memory and warns once that nothing
// persists. Destroying the engine closes its store.
//
// Persistence: every change that alters the stored values is written through at once, as one
// atomic replacement of the whole file, so a setting survives the app being killed right after
// it changed; settings change rarely (switches, a date, a high score at the end of a game), so
// the cost is a few small writes. `Save` writes the current values again, which retries a write
// that failed earlier (the values stay correct in memory meanwhile). The file is a kept file
// (KeptFiles.h): its version that loaded is kept as "<file>.prev" before the first write of a
// run; a damaged file is set aside as "<file>.bad" with an error line and the previous version
// loads, and only when both are damaged does the store start empty; a file that cannot be read
// is left alone and no change of this run writes over it (the values live in memory meanwhile).
// What the load found is kept (`LoadResult`), and every write that fails raises
// `Settings::OnWriteFailed`, so the layers above can tell the pupil: the store itself has no
// screen.
//
// Types: a key holds one value of one type; setting it with another type replaces it. Reading a
// key with a getter of another type (GetInt on a float, GetFloat on an integer, GetString on a
// number) returns the caller's default, as a missing key does; `HasKey` is true for any type.
//
// File format (compact JSON, UTF-8): {"ints":{...},"floats":{...},"strings":{...}}, keys in
// sorted order; a non-finite float is stored as "NaN", "Infinity" or "-Infinity". An entry of
// the wrong kind is skipped with a warning line; the rest of the file is kept.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Callback.h"
#include "engine/io/KeptFiles.h"

namespace engine {

class SettingsStore {
public:
    // A store kept in memory only.
    SettingsStore() = default;
    // A store loaded from `filePath` (missing: empty) and written back to it on every change.
    explicit SettingsStore(std::string filePath);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the current values; true when they are on disk (always true in memory).
    bool Save();

    // The file the store persists to; empty for a store in memory.
    const std::string& FilePath() const { return _filePath; }
    // What opening the file found (Missing for a store in memory).
    LoadOutcome LoadResult() const { return _loadOutcome; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);
    void Load();

    std::map<std::string, Value, std::less<>> _values;
    std::string _filePath;
    LoadOutcome _loadOutcome = LoadOutcome::Missing;
};

class Settings {
public:
    static constexpr std::string_view FILE_NAME = "Settings.json";

    // Opens the store on FILE_NAME in the app data folder, replacing the current store.
    static void Open();
    // Opens the store on a file of the caller's choice, replacing the current store.
    static void Open(std::string filePath);
    static SettingsStore& Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    // Raised after a write of the current engine's store fails (its error line is logged).
    static CallbackList<>& OnWriteFailed();

private:
    static std::unique_ptr<SettingsStore>& Current();
};

}  // namespace engine
