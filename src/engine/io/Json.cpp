#include "engine/io/Json.h"

#include "engine/core/NumberText.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& error) {
        Log::ErrorFormat("Json: cannot parse {0}: {1}", source, error.what());
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value, JsonStyle style) {
    const int indent = style == JsonStyle::Indented ? 4 : -1;
    try {
        return value.dump(indent);
    } catch (const Json::type_error& error) {
        // Only a text that is not valid UTF-8 makes dumping fail; keeping the rest of the data
        // is worth more than the bad bytes.
        Log::WarningFormat("Json: {0}; invalid bytes written as U+FFFD", error.what());
        return value.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
}

namespace json_detail {

namespace {

constexpr std::string_view NOT_A_NUMBER = "NaN";
constexpr std::string_view INFINITE = "Infinity";
constexpr std::string_view MINUS_INFINITE = "-Infinity";

// The number as a whole value of the JSON's own integer kinds, accepting floating-point forms
// such as 3.0 or 1e3 that another writer may have used for an integer.
double WholeNumber(const Json& json) {
    if (!json.is_number_float()) Fail("expected an integer");
    double value = json.get<double>();
    if (!std::isfinite(value) || std::trunc(value) != value) Fail("expected an integer");
    return value;
}

}  // namespace

void Fail(std::string_view what) {
    throw ReadError(std::string(what));
}

void RequireObject(const Json& json) {
    if (!json.is_object()) Fail("expected an object");
}

Json NumberToJson(double value) {
    if (std::isnan(value)) return std::string(NOT_A_NUMBER);
    if (std::isinf(value)) return std::string(value > 0 ? INFINITE : MINUS_INFINITE);
    return value;
}

Json NumberToJson(float value) {
    if (!std::isfinite(value)) return NumberToJson(static_cast<double>(value));
    // The double nearest to the float's shortest decimal form prints as that form (0.1f as 0.1
    // rather than 0.10000000149011612) and still converts back to exactly the same float.
    return ParseNumber<double>(NumberText(value)).value;
}

double JsonToDouble(const Json& json) {
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == NOT_A_NUMBER) return std::numeric_limits<double>::quiet_NaN();
        if (text == INFINITE) return std::numeric_limits<double>::infinity();
        if (text == MINUS_INFINITE) return -std::numeric_limits<double>::infinity();
    }
    Fail("expected a number");
}

float JsonToFloat(const Json& json) {
    double value = JsonToDouble(json);
    if (!std::isfinite(value)) return static_cast<float>(value);
    // The shortest text of the largest float (3.4028235e+38) lies just above it and rounds back
    // down to it; only from half a unit above does a number round to infinity, and converting
    // such a number is undefined, so it is refused.
    constexpr float largest = std::numeric_limits<float>::max();
    static const double roundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::fabs(value) >= roundsToInfinity) Fail("number out of range");
    if (std::fabs(value) > largest) return value > 0 ? largest : -largest;
    return static_cast<float>(value);
}

int64_t JsonToInt64(const Json& json) {
    if (json.is_number_integer() && !json.is_number_unsigned()) return json.get<int64_t>();
    if (json.is_number_unsigned()) {
        uint64_t value = json.get<uint64_t>();
        if (!std::in_range<int64_t>(value)) Fail("integer out of range");
        return static_cast<int64_t>(value);
    }
    double value = WholeNumber(json);
    // [-2^63, 2^63) holds exactly the doubles that fit an int64.
    if (value < -9223372036854775808.0 || value >= 9223372036854775808.0) {
        Fail("integer out of range");
    }
    return static_cast<int64_t>(value);
}

uint64_t JsonToUInt64(const Json& json) {
    if (json.is_number_unsigned()) return json.get<uint64_t>();
    if (json.is_number_integer()) {
        int64_t value = json.get<int64_t>();
        if (value < 0) Fail("integer out of range");
        return static_cast<uint64_t>(value);
    }
    double value = WholeNumber(json);
    if (value < 0 || value >= 18446744073709551616.0) Fail("integer out of range");
    return static_cast<uint64_t>(value);
}

}  // namespace json_detail

}  // namespace engine
