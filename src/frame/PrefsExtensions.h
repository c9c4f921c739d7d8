// Boolean settings on top of the key/value settings store: a flag is the integer 1 (true) or 0
// (false). Only exactly 1 reads as true, so a stored 2, a negative number, or a key that holds a
// float or a text (which the integer getter reads as its default) never turns a switch on by
// accident unless the default says so.
#pragma once

#include <string_view>

namespace morvik {

class PrefsExtensions {
public:
    // The integer under `key` (defaultValue as 1 or 0 when there is none) equals 1.
    static bool GetBool(std::string_view key, bool defaultValue);
    // Stores 1 for true and 0 for false as an integer under `key`.
    static void SetBool(std::string_view key, bool value);
};

}  // namespace morvik
