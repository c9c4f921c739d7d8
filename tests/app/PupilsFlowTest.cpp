// Several pupils in the running app: "Siapa bermain?" comes first once two pupils play, choosing a
// pupil brings their own coins and scores into the lobby, and settings lost with their previous
// version are told in the lobby while the play history keeps the levels the pupil opened.
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppFixture.h"
#include "engine/io/Settings.h"
#include "frame/InjectService.h"
#include "frame/PupilNotices.h"
#include "frame/SaveHelper.h"
#include "services/PlayHistory.h"
#include "services/PupilRoster.h"
#include "services/ResourcesService.h"

namespace {

using testing_support::AppTest;

double Coins() {
    return morvik::InjectService::Get<morvik::ResourcesService>()->GetResourceValue("coin");
}

TEST_F(AppTest, ChoosingAPupilBringsTheirOwnCoinsAndScores) {
    Run("wait 3\nexpect-scene QM_StartMenu\nexpect-active Lobby/Hub");  // one pupil: no question
    engine::Settings::SetFloat("QM_Game1HighScore", 1500);
    morvik::InjectService::Get<morvik::ResourcesService>()->SetResource("coin", 40);
    ASSERT_EQ(morvik::PupilRoster::Add("Badrul", "pupils/roket.svg"), "p2");

    RestartApp();
    Run("wait 3\nexpect-active Lobby/Pupils\nexpect-text Lobby/Hub/PupilButton/Label \"Pemain 1\"");
    Run("press Lobby/Pupils/Viewport/Content/List/Pupilp2\nwait 0.5\nexpect-scene QM_StartMenu\n"
        "expect-active Lobby/Hub\nexpect-text Lobby/Hub/PupilButton/Label \"Badrul\"");
    EXPECT_FALSE(engine::Settings::HasKey("QM_Game1HighScore"));
    EXPECT_NE(Coins(), 40 + 0.0);
    morvik::InjectService::Get<morvik::ResourcesService>()->SetResource("coin", 7);
    engine::Settings::SetFloat("QM_Game1HighScore", 300);

    Run("press Lobby/Hub/PupilButton\nframes 2\npress Lobby/Pupils/Viewport/Content/List/Pupilp1\nwait 0.5\n"
        "expect-text Lobby/Hub/PupilButton/Label \"Pemain 1\"");
    EXPECT_EQ(engine::Settings::GetFloat("QM_Game1HighScore"), 1500);
    EXPECT_EQ(Coins(), 40);
    // The path's second button, opened by the first pupil's score, is open for them only.
    Run("press Lobby/Hub/LevelScriptButton\nframes 2");
    auto* second = Find("Lobby/LevelScript/Viewport/Content/Button2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetComponent<engine::Button>()->interactable);
}

TEST_F(AppTest, LostSettingsAreToldInTheLobbyAndTheHistoryKeepsTheOpenedLevels) {
    Run("wait 3\nexpect-scene QM_StartMenu");
    const std::string folder = engine::AppFiles::SharedFilePath("pupils/p1/");
    RestartApp([&] {
        morvik::PlayHistoryData history;
        morvik::PlayHistory::Add(history, {"QM_Game1", "2027-01-01", 90, 9, 1, 0, 0, 1450});
        ASSERT_TRUE(morvik::SaveHelper::SaveJson(history, folder + "PlayHistory.json", false, false));
        for (const char* name : {"Settings.json", "Settings.json.prev"}) std::ofstream(folder + name) << "{damaged";
    });
    Run("wait 3\nexpect-scene QM_StartMenu\nexpect-active Lobby/Notices/Panel\n"
        "expect-text Lobby/Notices/Panel/Card/Message \"" +
        std::string(morvik::PupilNotices::SETTINGS_NOT_RESTORED) + "\"");
    EXPECT_EQ(engine::Settings::GetFloat("QM_Game1HighScore"), 1450);
    Run("press Lobby/Notices/Panel/Card/OkButton\nframes 2");
    EXPECT_FALSE(Find("Lobby/Notices/Panel")->ActiveSelf());
}

}  // namespace
