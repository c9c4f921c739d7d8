// A fresh engine per test, with the log captured and frames stepped at a chosen duration.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace testing_support {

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
