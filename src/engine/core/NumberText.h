// Numbers as text and back, the one place the project converts them. Every form is independent
// of the C locale and of the standard library: the floating-point conversions are computed here
// exactly (not through printf, strtod or the library's float to_chars/from_chars, which some
// libraries lack), so a number reads and prints alike on every platform and build.
//
// Writing: NumberText(x) gives an integer's decimal digits, and for float and double the shortest
// text that reads back as exactly the same value, laid out as std::to_chars does ("1400", "2.5",
// "0.001", "1e+16", "1e-05", "-0"); non-finite values give "inf", "-inf" and "nan".
// Reading: ParseNumber<T>(text) takes the whole text or fails: an optional '-' (none for unsigned
// types), digits, and for floating point an optional fraction and exponent ("1400", "-2.5",
// ".5", "3e-7"). No blanks, no '+', no "inf" or "nan": callers that allow those say so themselves.
// A floating-point text is rounded to the nearest value (ties to even); one beyond the largest
// finite value is OutOfRange, one below the smallest reads as that rounding gives (0 or subnormal).
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class NumberError { None, Invalid, OutOfRange };

template <typename T>
struct ParsedNumber {
    T value{};
    NumberError error = NumberError::None;
    explicit operator bool() const { return error == NumberError::None; }
};

std::string NumberText(double value);
std::string NumberText(float value);

template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string NumberText(T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace detail {
ParsedNumber<double> ParseDouble(std::string_view text);
ParsedNumber<float> ParseFloat(std::string_view text);
}  // namespace detail

template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) || std::same_as<T, float> ||
            std::same_as<T, double>
ParsedNumber<T> ParseNumber(std::string_view text) {
    if constexpr (std::same_as<T, double>) {
        return detail::ParseDouble(text);
    } else if constexpr (std::same_as<T, float>) {
        return detail::ParseFloat(text);
    } else {
        // The library's integer conversions are exact and locale-free everywhere.
        ParsedNumber<T> parsed;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(text.data(), last, parsed.value);
        if (error == std::errc::result_out_of_range) {
            parsed = {T{}, NumberError::OutOfRange};
        } else if (error != std::errc() || end != last) {
            parsed = {T{}, NumberError::Invalid};
        }
        return parsed;
    }
}

}  // namespace engine
