// The contrast of two opaque colours as the Web Content Accessibility Guidelines define it: the
// relative luminance of each (sRGB channels linearised, weighted 0.2126, 0.7152, 0.0722), and
// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white). Body text needs
// at least 4.5, which builders and tests both hold labels to.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline constexpr double MIN_TEXT_CONTRAST = 4.5;

inline double RelativeLuminance(const Color& color) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

inline double ContrastRatio(const Color& a, const Color& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace engine
