#include "engine/core/Format.h"

#include <cmath>

namespace engine {

namespace {
template <typename F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return NumberText(value);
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
                const ParsedNumber<size_t> index = ParseNumber<size_t>(digits);
                if (index && index.value < args.size()) {
                    out += args[index.value];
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
