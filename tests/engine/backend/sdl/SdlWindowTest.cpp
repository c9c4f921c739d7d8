#include "engine/backend/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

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

// Counts the frames of a windowed run and quits after a second of game time; with `moving` it
// shifts an image every frame, so every frame shows something new.
class FrameCounter : public Component {
    ENGINE_COMPONENT(FrameCounter)
    bool moving = false;
    int frames = 0;
    void Update() override {
        ++frames;
        if (moving) Owner()->Rect().anchoredPosition.x = static_cast<float>(frames % 100);
        if (Time::RealtimeSinceStartup() >= 1.0f) Engine::Current().RequestQuit();
    }
};

class SdlWindowRunTest : public testing_support::EngineTest {
protected:
    // Frames in a second of a window (on SDL's dummy video driver) showing a still or a moving
    // picture.
    int FramesInASecond(bool moving) {
        EXPECT_TRUE(Start({.video = true, .audio = false, .headless = true}));
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* picture = Make("Picture", canvas);
        picture->AddComponent<Image>();
        auto* counter = picture->AddComponent<FrameCounter>();
        counter->moving = moving;
        EXPECT_EQ(RunWindowed(engine, {.audio = false}), 0);
        return counter->frames;
    }
};

// A still screen is not drawn again and the loop sleeps between a few steps a second, while a
// moving one runs at the frame rate (60 a second unless the machine is busy).
TEST_F(SdlWindowRunTest, AStillScreenIsSteppedOnlyAFewTimesASecond) {
    const int still = FramesInASecond(false);
    EXPECT_LE(still, 30);
}

TEST_F(SdlWindowRunTest, AMovingScreenRunsAtTheFrameRate) {
    const int moving = FramesInASecond(true);
    EXPECT_GE(moving, 30);
}

}  // namespace
}  // namespace engine::sdl
