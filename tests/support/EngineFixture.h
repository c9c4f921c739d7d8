// A fresh engine per test, with the log captured and frames stepped at a chosen duration.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace testing_support {

// The animation tests' frame length: exact in binary tenths, so 10 frames are 0.2 s and the
// steps land on the keys of a curve.
inline constexpr float ANIM_FRAME = 0.02f;

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine::Random::SeedShared(12345); }

    void Frames(int count, float seconds = 1.0f / 60.0f) { engine.StepFrames(count, seconds); }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

    engine::LogCapture log;
    engine::Engine engine;
};

}  // namespace testing_support
