// Small numeric helpers of the framework: angles kept in one turn, colours packed in integers,
// seconds as milliseconds. Every operation is total: no input makes it hang, overflow or read
// past anything.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace morvik {

class AngleExtensions {
public:
    // Into [0, 360]: a positive whole number of turns gives 360, zero or a negative whole number
    // of turns gives 0 (360 → 360, 720 → 360, −360 → 0, −1 → 359).
    static float NormalizeAngle360(float angle);
};

class ColorExtensions {
public:
    // The integer read as 0xAARRGGBB, each channel 0–255 scaled to [0, 1].
    static engine::Color IntToColor(int32_t value);
};

class FloatExtensions {
public:
    // seconds × 1000 truncated toward zero; beyond the integer range it gives the nearest end,
    // and not-a-number gives 0.
    static int32_t ToMilliseconds(float seconds);
};

}  // namespace morvik
