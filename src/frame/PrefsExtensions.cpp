/*
 * Stores flags as integers in the settings store; the default passes through the same comparison
 * as a stored value.
 */
#include "frame/PrefsExtensions.h"

#include "engine/io/Settings.h"

namespace morvik {

bool PrefsExtensions::GetBool(std::string_view key, bool defaultValue) {
    return engine::Settings::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsExtensions::SetBool(std::string_view key, bool value) {
    engine::Settings::SetInt(key, value ? 1 : 0);
}

}  // namespace morvik
