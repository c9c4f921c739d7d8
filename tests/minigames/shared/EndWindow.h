// The end window of a mini-game: from the moment the game is decided (the last word or pair, the
// quiz's last question or last life) to its end panel. The games' tests step to every frame of
// it and do there what a pupil might do: press the back key, press the pause button, or leave
// for the lobby ("Kembali"). Before and after, the score must already be in the settings file on
// disk, which is what the next run would find were the app killed at that moment.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/Settings.h"
#include "support/TempDir.h"

namespace testing_support {

enum class EndAction { BackKey, PauseButton, LeaveForLobby };

inline constexpr EndAction END_ACTIONS[] = {EndAction::BackKey, EndAction::PauseButton,
                                            EndAction::LeaveForLobby};

inline const char* NameOf(EndAction action) {
    switch (action) {
        case EndAction::BackKey: return "the back key";
        case EndAction::PauseButton: return "the pause button";
        case EndAction::LeaveForLobby: return "leaving for the lobby";
    }
    return "";
}

// The settings store on a file of its own, for the test's whole life: a base listed before the
// game's fixture, so the folder outlives the engine that writes to it.
class SettingsOnDisk {
protected:
    // A store on a new file, for the engine that is current: a first run.
    void OpenFreshSettings() {
        _file = _folder.String() + "/Settings" + std::to_string(++_opened) + ".json";
        engine::Settings::Open(_file);
    }
    // The best score under `key` as a new run would read it from disk (-1 when absent).
    float StoredOnDisk(const std::string& key) const { return engine::SettingsStore(_file).GetFloat(key, -1); }

private:
    TempDir _folder;
    std::string _file;
    int _opened = 0;
};

// Does `action` in `engine`'s running game; `pause` presses the game's pause button and says
// whether the game paused.
inline void DoInEndWindow(engine::Engine& engine, EndAction action, const std::function<bool()>& pause) {
    switch (action) {
        case EndAction::BackKey:
            engine::Input::QueueKey({engine::KeyCode::Escape, true});
            engine.StepFrames(1);
            engine::Input::QueueKey({engine::KeyCode::Escape, false});
            engine.StepFrames(1);
            break;
        case EndAction::PauseButton:
            EXPECT_FALSE(pause()) << "a decided game does not pause";
            engine.StepFrames(1);
            break;
        case EndAction::LeaveForLobby:
            engine.Scenes().LoadScene("QM_StartMenu");
            engine.StepFrames(1);
            break;
    }
}

// A game brought to its decision, as the end-window check plays it again and again.
struct DecidedGame {
    // Starts a fresh game (after OpenFreshSettings) and plays it to its decision.
    std::function<void()> decide;
    std::function<bool()> endPanelShown;
    // Presses the pause button of the game just decided; whether it paused.
    std::function<bool()> pause;
    std::string highScoreKey;
    float score = 0;
};

class EndWindowTest : public SettingsOnDisk {
protected:
    // At every frame from the decision to the end panel, and for every action: the score is on
    // disk before the action and after it. The window must last at least `shortest` frames.
    void ExpectTheScoreKeptThroughTheEndWindow(engine::Engine& engine, const DecidedGame& game, int shortest) {
        OpenFreshSettings();
        game.decide();
        int window = 0;
        for (; !game.endPanelShown() && window < 600; ++window) engine.StepFrames(1);
        ASSERT_TRUE(game.endPanelShown());
        EXPECT_GE(window, shortest);
        for (int frame = 0; frame <= window; ++frame) {
            for (EndAction action : END_ACTIONS) {
                SCOPED_TRACE(::testing::Message() << NameOf(action) << " at frame " << frame);
                OpenFreshSettings();
                game.decide();
                engine.StepFrames(frame);
                EXPECT_EQ(StoredOnDisk(game.highScoreKey), game.score);
                DoInEndWindow(engine, action, game.pause);
                EXPECT_EQ(StoredOnDisk(game.highScoreKey), game.score);
            }
        }
    }
};

}  // namespace testing_support
