/*
 * Runs the engine through the headless backend with a fixed frame length, while a component
 * records the application notices it hears, in order, and asks to quit from inside an update.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

class AppListener : public Component {
    ENGINE_COMPONENT(AppListener)
    std::vector<std::string> notices;
    int frames = 0;
    void Update() override {
        // Equality, so the request is made once even if more frames were to follow.
        if (++frames == 3) Engine::Current().RequestQuit();
    }
    void OnApplicationPause(bool p) override { notices.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { notices.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { notices.push_back("quit"); }
};

TEST_F(EngineTest, HeadlessRunsExactFramesAndRaisesAppNotices) {
    HeadlessBackend backend(engine, 0.25f);
    auto* listener = Make("App")->AddComponent<AppListener>();
    backend.Pause(true);
    backend.Pause(false);
    backend.Focus(false);
    EXPECT_EQ(backend.Run(10), 3);  // the app asked to quit in its third frame
    // A frame of 0.25 s is exact in binary, so three of them add up to 0.75 without rounding.
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.75);
    backend.Quit();
    backend.Quit();  // heard once
    EXPECT_EQ(listener->notices,
              (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
}

}  // namespace
}  // namespace engine
