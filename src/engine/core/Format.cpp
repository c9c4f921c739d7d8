/*
 * Turns floating-point numbers into text and fills numbered placeholders in one pass from left to
 * right.
 */
#include "engine/core/Format.h"

#include <cmath>

namespace engine {

namespace {
template <typename F>
std::string FloatText(F value) {
    // Handled by hand because to_chars would write "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string ToText(double value) { return FloatText(value); }
std::string ToText(float value) { return FloatText(value); }

std::string FormatList(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole text between the braces must be an index in range. Otherwise just the
                // brace is copied and the scan resumes one character later, so in "{a{0}" the
                // inner "{0}" is still replaced. Inserted text is not scanned again.
                if (parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() &&
                    index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace engine
