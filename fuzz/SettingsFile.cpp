// The settings store's file, as a player's device may leave it: any bytes at all.
//
// Checked for every input, besides not crashing:
// - a file the store calls damaged is set aside byte for byte and the store starts empty; a file
//   it accepts is left exactly as it was;
// - every integer and text entry that is plainly valid (the right kind, in range, its key in no
//   other section) reads back with its value;
// - saving and loading again keeps every key with the same value under every getter, the saved
//   file holds no key the input did not have, loads with no error or warning and saves to the
//   very same bytes, so a load/save cycle can never drift, invent or lose data.
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "engine/io/Json.h"
#include "engine/io/Settings.h"
#include "support/FuzzSupport.h"

namespace {

using engine::Json;
using engine::SettingsStore;

constexpr const char* SECTIONS[] = {"ints", "floats", "strings"};

// The keys of every section that is an object.
std::set<std::string> KeysOf(const Json& root) {
    std::set<std::string> keys;
    for (const char* section : SECTIONS) {
        auto found = root.find(section);
        if (found == root.end() || !found->is_object()) continue;
        for (const auto& item : found->items()) keys.insert(item.key());
    }
    return keys;
}

int SectionsWithKey(const Json& root, const std::string& key) {
    int count = 0;
    for (const char* section : SECTIONS) {
        auto found = root.find(section);
        if (found != root.end() && found->is_object() && found->contains(key)) ++count;
    }
    return count;
}

bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0 || (a != a && b != b);
}

// Both stores answer every getter for the key alike (with defaults that differ from each other,
// so a missing value cannot hide behind a default).
void CheckSameValue(const SettingsStore& a, const SettingsStore& b, const std::string& key) {
    FUZZ_CHECK(a.HasKey(key) == b.HasKey(key));
    FUZZ_CHECK(a.GetInt(key, 0) == b.GetInt(key, 0));
    FUZZ_CHECK(a.GetInt(key, -1) == b.GetInt(key, -1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FUZZ_CHECK(SameFloat(a.GetFloat(key, nan), b.GetFloat(key, nan)));
    FUZZ_CHECK(SameFloat(a.GetFloat(key, 0.5f), b.GetFloat(key, 0.5f)));
    FUZZ_CHECK(a.GetString(key, "") == b.GetString(key, ""));
    FUZZ_CHECK(a.GetString(key, "?") == b.GetString(key, "?"));
}

void CheckPlainEntriesLoaded(const Json& root, const SettingsStore& store) {
    if (auto ints = root.find("ints"); ints != root.end() && ints->is_object()) {
        for (const auto& [key, value] : ints->items()) {
            if (SectionsWithKey(root, key) != 1 || !value.is_number_integer()) continue;
            if (value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX) continue;
            int64_t number = value.get<int64_t>();
            if (!std::in_range<int32_t>(number)) continue;
            FUZZ_CHECK(store.HasKey(key));
            FUZZ_CHECK(store.GetInt(key, ~static_cast<int32_t>(number)) == number);
        }
    }
    if (auto strings = root.find("strings"); strings != root.end() && strings->is_object()) {
        for (const auto& [key, value] : strings->items()) {
            if (SectionsWithKey(root, key) != 1 || !value.is_string()) continue;
            const std::string& text = value.get_ref<const std::string&>();
            FUZZ_CHECK(store.GetString(key, text + "?") == text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = fuzz::AsText(data, size);
    fuzz::ScratchFolder::Clear();
    const std::filesystem::path path = fuzz::ScratchFolder::Path() / "Settings.json";
    fuzz::WriteFile(path, input);

    auto& log = fuzz::LogCounter::Start();
    SettingsStore first(path.string());
    std::set<std::string> inputKeys;
    std::optional<Json> inputRoot;
    if (log.Errors() > 0) {
        FUZZ_CHECK(!std::filesystem::exists(path));
        FUZZ_CHECK(fuzz::ReadFile(path.string() + ".bad") == input);
    } else {
        FUZZ_CHECK(fuzz::ReadFile(path) == input);
        inputRoot = engine::ParseJson(input, "input");
        FUZZ_CHECK(inputRoot && inputRoot->is_object());
        CheckPlainEntriesLoaded(*inputRoot, first);
        inputKeys = KeysOf(*inputRoot);
    }

    FUZZ_CHECK(first.Save());
    auto saved = fuzz::ReadFile(path);
    FUZZ_CHECK(saved.has_value());
    auto savedRoot = engine::ParseJson(*saved, "saved");
    FUZZ_CHECK(savedRoot && savedRoot->is_object() && savedRoot->size() == 3);
    for (const char* section : SECTIONS) FUZZ_CHECK(savedRoot->contains(section));
    for (const std::string& key : KeysOf(*savedRoot)) FUZZ_CHECK(inputKeys.contains(key));

    fuzz::LogCounter::Start();
    SettingsStore second(path.string());
    FUZZ_CHECK(log.Errors() == 0 && log.Warnings() == 0);
    for (const std::string& key : inputKeys) CheckSameValue(first, second, key);
    if (inputRoot) CheckPlainEntriesLoaded(*inputRoot, second);
    FUZZ_CHECK(second.Save());
    FUZZ_CHECK(fuzz::ReadFile(path) == saved);
    return 0;
}
