#include "engine/backend/sdl/SdlWindow.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(SdlWindow, ASimulatedNotchTakesTheTopOutOfTheSafeArea) {
    struct Case {
        float notch;
        RectF safe;
    };
    for (Case c : {Case{0, {0, 0, 540, 960}}, Case{60, {0, 0, 540, 900}},
                   Case{-5, {0, 0, 540, 960}}, Case{2000, {0, 0, 540, 0}}}) {
        EXPECT_EQ(SafeAreaWithNotch({540, 960}, c.notch), c.safe) << c.notch;
    }
}

}  // namespace
}  // namespace engine::sdl
