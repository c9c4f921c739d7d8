// JSON for records and files: the engine's object serialiser over nlohmann's ordered_json.
//
// A record lists its members once, inside the class, in the order they are to appear:
//
//     struct LevelRecord {
//         int32_t l = 0;
//         std::string c;
//         CERIA_JSON_MEMBERS(LevelRecord, l, c)
//     };
//
// Writing puts the members under their own names in that order. Reading starts from a
// default-constructed record: a missing member keeps its default, an unknown one is ignored, and
// a member of the wrong kind (text for a number, a fraction or an out-of-range number for an
// integer, a number beyond a float's range) makes the whole read fail. Floats are written in
// their shortest form (0.1f as 0.1); a non-finite float or double is written as the text "NaN",
// "Infinity" or "-Infinity" and read back from it, so every value survives a round trip.
// Members may be bool, integers, enumerations (as their numbers), float, double, std::string,
// other records and std::vector of any of these; other types go through nlohmann's own rules.
//
// Failures never throw out of these functions: parse and read failures return none with an
// error line naming the source; a text that is not valid UTF-8 is dumped with U+FFFD in place of
// the bad bytes and a warning line.
#pragma once

#include <cmath>
#include <concepts>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

enum class JsonStyle { Indented, Compact };

// Parses a whole text (a leading byte-order mark is skipped); none with an error line on failure.
std::optional<Json> ParseJson(std::string_view text, std::string_view source);
// The text of a value: Indented puts every member and element on its own line with 4 blanks per
// level; Compact has no blank or line break outside strings.
std::string DumpJson(const Json& value, JsonStyle style);

namespace json_detail {

// Thrown only inside this module's reading code and caught by FromJson.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(std::string_view what);
void RequireObject(const Json& json);
Json NumberToJson(double value);
Json NumberToJson(float value);
double JsonToDouble(const Json& json);
float JsonToFloat(const Json& json);
int64_t JsonToInt64(const Json& json);
uint64_t JsonToUInt64(const Json& json);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
void WriteValue(Json& out, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        out = NumberToJson(value);
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& item : value) WriteValue(out.emplace_back(), item);
    } else {
        out = value;
    }
}

template <typename T>
void ReadValue(const Json& in, T& out) {
    if constexpr (std::same_as<T, bool>) {
        if (!in.is_boolean()) Fail("expected true or false");
        out = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadValue(in, number);
        out = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            int64_t number = JsonToInt64(in);
            if (!std::in_range<T>(number)) Fail("integer out of range");
            out = static_cast<T>(number);
        } else {
            uint64_t number = JsonToUInt64(in);
            if (!std::in_range<T>(number)) Fail("integer out of range");
            out = static_cast<T>(number);
        }
    } else if constexpr (std::same_as<T, float>) {
        out = JsonToFloat(in);
    } else if constexpr (std::same_as<T, double>) {
        out = JsonToDouble(in);
    } else if constexpr (std::same_as<T, std::string>) {
        if (!in.is_string()) Fail("expected a text");
        out = in.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) Fail("expected an array");
        out.clear();
        out.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            try {
                ReadValue(in[i], out.emplace_back());
            } catch (const std::exception& error) {
                Fail(Format("[{0}]: {1}", i, error.what()));
            }
        }
    } else {
        in.get_to(out);
    }
}

template <typename T>
void WriteMember(Json& object, const char* name, const T& value) {
    WriteValue(object[name], value);
}

template <typename T>
void ReadMember(const Json& object, const char* name, T& value) {
    auto found = object.find(name);
    if (found == object.end()) return;
    try {
        ReadValue(*found, value);
    } catch (const std::exception& error) {
        Fail(Format("{0}: {1}", name, error.what()));
    }
}

}  // namespace json_detail

// For a record whose reading needs more than CERIA_JSON_MEMBERS (a member that may be absent, a
// check of the values read, a list that drops its bad items), inside a from_json of its own: the
// serialiser's own member reading and refusal, so the fault lines read the same. A refusal fails
// the FromJson (or the item) it happens in.
inline void RequireJsonObject(const Json& json) {
    json_detail::RequireObject(json);
}
template <typename T>
void ReadJsonMember(const Json& object, const char* name, T& value) {
    json_detail::ReadMember(object, name, value);
}
[[noreturn]] inline void RejectJson(std::string_view what) {
    json_detail::Fail(what);
}

template <typename T>
Json ToJson(const T& value) {
    Json json;
    json_detail::WriteValue(json, value);
    return json;
}

// Reads a value of T from parsed JSON; none with an error line naming `source` on failure.
template <typename T>
std::optional<T> FromJson(const Json& json, std::string_view source) {
    try {
        T value{};
        json_detail::ReadValue(json, value);
        return value;
    } catch (const std::exception& error) {
        Log::ErrorFormat("Json: cannot read {0}: {1}", source, error.what());
        return std::nullopt;
    }
}

template <typename T>
std::string ToJsonText(const T& value, JsonStyle style) {
    return DumpJson(ToJson(value), style);
}

template <typename T>
std::optional<T> FromJsonText(std::string_view text, std::string_view source) {
    auto json = ParseJson(text, source);
    if (!json) return std::nullopt;
    return FromJson<T>(*json, source);
}

}  // namespace engine

#define CERIA_JSON_PUT_MEMBER(member) \
    ::engine::json_detail::WriteMember(ceria_json, #member, ceria_record.member);
#define CERIA_JSON_GET_MEMBER(member) \
    ::engine::json_detail::ReadMember(ceria_json, #member, ceria_record.member);

// Declares the record's JSON members, in order; place it inside the class (private members are
// fine). Up to 63 members. A record that is only ever written (or only read) must not warn.
#define CERIA_JSON_MEMBERS(Type, ...)                                                              \
    [[maybe_unused]] friend void to_json(::engine::Json& ceria_json, const Type& ceria_record) {   \
        ceria_json = ::engine::Json::object();                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CERIA_JSON_PUT_MEMBER, __VA_ARGS__))              \
    }                                                                                              \
    [[maybe_unused]] friend void from_json(const ::engine::Json& ceria_json, Type& ceria_record) { \
        ::engine::json_detail::RequireObject(ceria_json);                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CERIA_JSON_GET_MEMBER, __VA_ARGS__))              \
    }
