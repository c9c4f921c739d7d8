/*
 * Checks three numeric helpers against fixed tables: angles wrapped into 0 to 360, a packed 32-bit
 * integer split into colour channels, and seconds turned into whole milliseconds.
 */
#include "frame/MathExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvik {
namespace {

TEST(AngleExtensionsTest, NormalizeAngle360KeepsAFullTurnAsThreeSixty) {
    struct Case {
        float angle;
        float expected;
    };
    // The upper end is inclusive: 360 and 720 give 360 while 0 and -360 give 0. Other negative
    // angles wrap upward, as -370 + 720 = 350.
    const Case cases[] = {{0, 0},    {360, 360},  {720, 360}, {-360, 0},      {-1, 359},
                          {370, 10}, {-370, 350}, {90, 90},   {1080.5f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AngleExtensions::NormalizeAngle360(c.angle), c.expected) << c.angle;
    // A huge angle comes back in range at once instead of being walked down turn by turn.
    const float huge = AngleExtensions::NormalizeAngle360(3.0e12f);
    EXPECT_GE(huge, 0);
    EXPECT_LE(huge, 360);
}

TEST(ColorExtensionsTest, IntToColorReadsAlphaRedGreenBlue) {
    // The top byte is alpha, 0x80 = 128, followed by red 0xFF, green 0x40 = 64 and blue 0, each
    // divided by 255.
    const engine::Color c = ColorExtensions::IntToColor(static_cast<int32_t>(0x80FF4000u));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 64 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    EXPECT_EQ(ColorExtensions::IntToColor(0x000000FF), (engine::Color{0, 0, 1, 0}));
}

TEST(FloatExtensionsTest, ToMillisecondsTruncatesTowardZeroAndStaysInRange) {
    struct Case {
        float seconds;
        int32_t expected;
    };
    // -0.0019 s is -1.9 ms and truncates to -1. Out-of-range values clamp and NaN gives 0, where a
    // plain cast would be undefined behaviour.
    const Case cases[] = {{1.2345f, 1234},
                          {-0.0019f, -1},
                          {0.0009f, 0},
                          {2.5f, 2500},
                          {1e10f, std::numeric_limits<int32_t>::max()},
                          {-1e10f, std::numeric_limits<int32_t>::min()},
                          {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatExtensions::ToMilliseconds(c.seconds), c.expected) << c.seconds;
}

}  // namespace
}  // namespace morvik
