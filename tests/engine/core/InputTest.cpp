// The named axes and buttons that game code reads, from the keys and the mouse.
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine {
namespace {

using InputTest = testing_support::EngineTest;

// One key press and what it should cause. In the rows with a button, value 0 means the key must
// leave the named axis alone.
struct KeyCase {
    KeyCode key;
    const char* axis;
    float value;
    const char* button;  // raised the frame the key goes down, or nullptr
};

TEST_F(InputTest, KeysDriveTheNamedAxesAndButtons) {
    const KeyCase cases[] = {
        {KeyCode::Left, "Horizontal", -1, nullptr}, {KeyCode::Right, "Horizontal", 1, nullptr},
        {KeyCode::Down, "Vertical", -1, nullptr},   {KeyCode::Up, "Vertical", 1, nullptr},
        {KeyCode::Return, "Vertical", 0, "Submit"}, {KeyCode::Space, "Horizontal", 0, "Submit"},
        {KeyCode::Escape, "Vertical", 0, "Cancel"}, {KeyCode::Backspace, "Horizontal", 0, "Cancel"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.axis);
        // Queued events take effect when a frame runs, so each step queues first and then advances
        // by one frame.
        Input::QueueKey({c.key, true});
        Frames(1);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.value);
        // The smoothed and raw readings agree on the very first frame: the axis jumps straight to
        // its full value.
        EXPECT_EQ(Input::GetAxis(c.axis), c.value);
        if (c.button) {
            EXPECT_TRUE(Input::GetButtonDown(c.button));
        }
        Frames(1);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.value) << "held";
        if (c.button) {
            EXPECT_FALSE(Input::GetButtonDown(c.button)) << "only the first frame";
        }
        // Released before the next row, since rows share axes: a Left still held would disturb the
        // check of Right.
        Input::QueueKey({c.key, false});
        Frames(1);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), 0);
    }
    // An unknown axis reads 0 and logs an error that names it.
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Jump"));
}

TEST_F(InputTest, MouseAxesFollowTheMouseOnlyAndItsPressIsButtonZero) {
    // Pointer id -1 stands for the mouse; the touch further down uses 3.
    Input::QueuePointer({-1, PointerPhase::Move, {100, 100}});
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0) << "the first position has nothing to move from";
    Input::QueuePointer({-1, PointerPhase::Move, {130, 90}});
    Input::QueuePointer({-1, PointerPhase::Move, {150, 95}});
    Frames(1);
    // Moves within one frame add up: x goes 100, 130, 150 for +50, and y goes 100, 90, 95 for -5.
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 50);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y"), -5);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0) << "no movement this frame";

    Input::QueuePointer({3, PointerPhase::Down, {10, 10}});  // a touch moves no mouse axis
    Input::QueuePointer({3, PointerPhase::Move, {500, 500}});
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Pressed where the mouse was last seen. Only button 0 reports it; button 1 stays up.
    Input::QueuePointer({-1, PointerPhase::Down, {150, 95}});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

}  // namespace
}  // namespace engine
