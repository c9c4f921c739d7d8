// The word game's sample level end to end: from the lobby through the start panel, every entry
// solved by taps on the tiles (with the pause menu opened in the middle of a swap), the victory
// panel with the stored high score, and the ways back to the lobby and into a new game.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/WordPupil.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "minigames/words/RVKGameController.h"

namespace {

using testing_support::AppTest;

constexpr const char* OPEN_WORD_GAME =
    "wait 3\n"
    "expect-scene QM_StartMenu\n"
    "press Lobby/Hub/LevelScriptScrambledButton\n"
    "frames 2\n"
    "press Lobby/LevelScriptScrambled/Viewport/Content/Button1\n"
    "wait 0.5\n"
    "expect-scene QM_GameWord\n"
    "expect-active WordCanvas/StartPanel\n"
    "press WordCanvas/StartPanel/StartButton\n"
    "wait 1";

TEST_F(AppTest, TheSampleWordLevelIsSolvedByTapsThroughAPauseInTheMiddleOfASwap) {
    Run(OPEN_WORD_GAME);
    Ruvenka::RVKGameController* game = ceria::app::FindWordController();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelNamePrefix + " 1", "Tahap 1");
    Run("expect-text WordCanvas/LevelText \"Tahap 1\"\n"
        "expect-text WordCanvas/ButtonHint/Text \"Petunjuk (-15s)\"");

    std::optional<ceria::app::PlannedSwap> swap = ceria::app::PlanNextWordSwap();
    ASSERT_TRUE(swap);
    std::string before = game->VisibleText();
    engine::Vec2 a = driver->ToReference(swap->first), b = driver->ToReference(swap->second);
    Run(engine::Format("tap {0} {1}\ntap {2} {3}\nframes 5", a.x, a.y, b.x, b.y));
    ASSERT_TRUE(game->isSwapping);
    Run("press WordCanvas/PauseButton\nwait 2\nexpect-active WordCanvas/PausePanel");
    EXPECT_TRUE(game->isSwapping);
    EXPECT_EQ(game->VisibleText(), before);
    Run("press WordCanvas/PausePanel/ResumeButton\nwait 0.5");
    EXPECT_FALSE(game->isSwapping);
    EXPECT_NE(game->VisibleText(), before);

    int swaps = ceria::app::PlayWordGame(*driver, perfect);
    EXPECT_GT(swaps, 12);
    Run("wait 1.5\n"
        "expect-active WordCanvas/VictoryPanel\n"
        "expect-text WordCanvas/VictoryPanel/TextTitle Tahniah\n"
        "expect-text WordCanvas/VictoryPanel/ScoreTexts/TextScore \"Skor 2100\"\n"
        "expect-text WordCanvas/VictoryPanel/ScoreTexts/TextHighScore \"Skor Tertinggi 2100\"");
    EXPECT_EQ(engine::Settings::GetFloat("QM_GameWordHighScore"), 2100);
    Run("press WordCanvas/VictoryPanel/BackButton\nwait 1.5\nexpect-scene QM_StartMenu");
}

TEST_F(AppTest, ThePausePanelStartsAgainOrGoesBackToTheLobby) {
    Run(OPEN_WORD_GAME);
    // The sound button keeps the mini-games' one volume setting.
    Run("press WordCanvas/SoundButton\nframes 1");
    EXPECT_EQ(engine::Settings::GetFloat("SoundVolume", -1), 0);
    auto* sound = driver->FindObject("Sound")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(sound->volume, 0);
    Run("press WordCanvas/PauseButton\nwait 0.2\n"
        "press WordCanvas/PausePanel/PlayAgainButton\nwait 1.5\n"
        "expect-scene QM_GameWord\nexpect-active WordCanvas/StartPanel\n"
        "press WordCanvas/StartPanel/StartButton\nwait 0.5\n"
        "press WordCanvas/PauseButton\nwait 0.2\n"
        "press WordCanvas/PausePanel/BackButton\nwait 1.5\n"
        "expect-scene QM_StartMenu");
    // One music player survives the two word scenes.
    int musicObjects = 0;
    for (engine::GameObject* root : engine->Scenes().KeepScene().GetRootGameObjects())
        musicObjects += root->Tag() == "Music" ? 1 : 0;
    EXPECT_EQ(musicObjects, 1);
}

}  // namespace
