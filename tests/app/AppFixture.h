// The whole app in a test: a fresh data folder, the real build list and start scene, frames of
// 1/60 s, and the script driver to act like a pupil. Each test starts from a new install.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/script/ScriptDriver.h"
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
    // Quits like the app does and starts it again on the same data folder.
    void RestartApp() {
        engine->RaiseQuit();
        driver.reset();
        engine.reset();
        StartApp();
    }
    // Runs script lines; fails the test with the driver's reason when a command fails.
    void Run(const std::string& script) {
        int status = driver->RunText(script);
        ASSERT_EQ(status, 0) << err.str() << "\n" << out.str();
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
