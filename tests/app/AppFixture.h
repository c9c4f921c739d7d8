// The whole app in a test: a fresh data folder, the real build list and start scene, frames of
// 1/60 s, and the script driver to act like a pupil. Each test starts from a new install.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Ui.h"
#include "support/TempDir.h"

namespace testing_support {

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        engine::AppFiles::SetPersistentDataPath(data.String());
        StartApp();
    }
    ~AppTest() override {
        engine.reset();
        engine::AppFiles::SetPersistentDataPath("");
    }

    // A new engine started as the app starts one, with the shared random source seeded.
    void StartApp() {
        engine = std::make_unique<engine::Engine>();
        ceria::app::StartEngine(*engine, 2024);
        driver = std::make_unique<engine::ScriptDriver>(*engine);
        driver->SetStreams(out, err);
    }
    // Quits like the app does and starts it again on the same data folder; `whileStopped` runs
    // in between (a test that damages the files there).
    void RestartApp(const std::function<void()>& whileStopped = {}) {
        engine->RaiseQuit();
        driver.reset();
        engine.reset();
        if (whileStopped) whileStopped();
        StartApp();
    }
    // Runs script lines; fails the test with the driver's reason when a command fails.
    void Run(const std::string& script) {
        int status = driver->RunText(script);
        ASSERT_EQ(status, 0) << err.str() << "\n" << out.str();
    }
    // The object at `path` in the active scene, or nullptr.
    engine::GameObject* Find(const std::string& path) const {
        auto* scene = engine->Scenes().GetActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    // Whether a pupil sees the element at `path`: it is active, lies inside the screen and no
    // group above it fades it out.
    ::testing::AssertionResult OnScreen(const std::string& path) const {
        engine::GameObject* object = Find(path);
        if (!object) return ::testing::AssertionFailure() << path << " does not exist";
        if (!object->ActiveInHierarchy())
            return ::testing::AssertionFailure() << path << " is not active";
        engine::Vec2 corners[4];
        object->Rect().GetWorldCorners(corners);
        const engine::Vec2 screen = engine->ScreenSize();
        for (const engine::Vec2& corner : corners) {
            if (corner.x < -0.5f || corner.y < -0.5f || corner.x > screen.x + 0.5f ||
                corner.y > screen.y + 0.5f)
                return ::testing::AssertionFailure()
                       << path << " reaches out of the screen at " << corner.ToString();
        }
        float alpha = 1;
        for (engine::GameObject* at = object; at; at = at->Parent())
            if (auto* group = at->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
        if (alpha < 0.5f) return ::testing::AssertionFailure() << path << " is faded to " << alpha;
        return ::testing::AssertionSuccess();
    }
    std::string ActiveScene() const {
        auto* scene = engine->Scenes().GetActiveScene();
        return scene ? scene->Name() : std::string();
    }

    TempDir data;
    engine::LogCapture log;
    // The pace of the demo's pupil, for tests that play a level through.
    ceria::app::PupilPace perfect;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ScriptDriver> driver;
    std::ostringstream out, err;
};

}  // namespace testing_support
