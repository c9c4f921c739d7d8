// Text forms of values and "{0} {1}" formatting, as the game's log lines and labels quote them.
// A boolean reads "True"/"False"; a floating-point number takes its shortest round-trip form
// (50.0 reads "50", 2.5 reads "2.5"), so texts match on every platform, 32-bit ARM included.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/NumberText.h"

namespace engine {

std::string ToText(double value);
std::string ToText(float value);
inline std::string ToText(bool value) { return value ? "True" : "False"; }
inline std::string ToText(std::string_view value) { return std::string(value); }
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
inline std::string ToText(char value) { return std::string(1, value); }

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T value) {
    return NumberText(value);
}

template <typename T>
    requires std::is_enum_v<T>
std::string ToText(T value) {
    return ToText(static_cast<std::underlying_type_t<T>>(value));
}

// Any type with a member ToString() (records, vectors) prints through it.
template <typename T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
std::string ToText(const T& value) {
    return value.ToString();
}

// Replaces each "{N}" with the N-th argument's text form; an index without an argument is kept
// as written, so a wrong format never throws or reads out of range.
std::string FormatList(std::string_view format, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace engine
