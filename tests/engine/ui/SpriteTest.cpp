/*
 * Checks that a sprite's name is what follows the last slash of its path, without the part from
 * the last dot.
 */
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"

namespace engine {
namespace {

TEST(SpriteTest, ASpriteIsNamedAfterItsFile) {
    EXPECT_EQ((Sprite{"pictures/bentuk/segi empat sama.svg", {}}).Name(), "segi empat sama");
    EXPECT_EQ((Sprite{"pictures/jam/pukul 3:00.svg", {}}).Name(), "pukul 3:00");
    EXPECT_EQ((Sprite{"coin", {}}).Name(), "coin");
    EXPECT_EQ((Sprite{"a.b/RM1.5.png", {}}).Name(), "RM1.5");
}

}  // namespace
}  // namespace engine
