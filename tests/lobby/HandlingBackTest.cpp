/*
 * Feeds key events through the input queue, one per frame, and checks that the release of Escape
 * requests the quit, while its press and the release of Return do not.
 */
#include "lobby/HandlingBack.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, BackKeyQuitsOnReleaseOnly) {
    Make("Lobby")->AddComponent<HandlingBack>();
    engine::Input::QueueKey({engine::KeyCode::Escape, true});
    Frames(1);
    EXPECT_FALSE(engine.QuitRequested());
    engine::Input::QueueKey({engine::KeyCode::Return, false});
    Frames(1);
    EXPECT_FALSE(engine.QuitRequested());
    engine::Input::QueueKey({engine::KeyCode::Escape, false});
    Frames(1);
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
