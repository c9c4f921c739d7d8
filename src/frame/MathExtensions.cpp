#include "frame/MathExtensions.h"

#include <cmath>
#include <limits>

namespace morvik {

float AngleExtensions::NormalizeAngle360(float angle) {
    // The result of subtracting (or adding) whole turns until the angle lies in range, taken in
    // one step so that huge angles do not loop for ever.
    if (angle > 360) {
        const float rest = std::fmod(angle, 360.0f);
        return rest == 0 ? 360.0f : rest;
    }
    if (angle < 0) {
        const float rest = std::fmod(angle, 360.0f);
        return rest == 0 ? 0.0f : rest + 360.0f;
    }
    return angle;
}

engine::Color ColorExtensions::IntToColor(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    auto channel = [bits](int shift) {
        return static_cast<float>((bits >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(16), channel(8), channel(0), channel(24)};
}

int32_t FloatExtensions::ToMilliseconds(float seconds) {
    const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
    if (std::isnan(ms)) return 0;
    if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (ms <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(ms);
}

}  // namespace morvik
