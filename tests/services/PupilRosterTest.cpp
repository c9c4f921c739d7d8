// Several pupils on one device: a one-player data folder becomes the first pupil's with every
// file in it, two pupils' files never mix, a removed pupil's files are set aside, and a finished
// play lands in the playing pupil's bounded history.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/io/Settings.h"
#include "frame/FinishedPlays.h"
#include "frame/PupilNotices.h"
#include "frame/SaveHelper.h"
#include "services/PlayHistory.h"
#include "services/PupilRoster.h"

namespace {

using morvik::PupilRoster;
namespace fs = std::filesystem;

class PupilRosterTest : public testing_support::ServiceTest {
protected:
    std::string App(const std::string& name) { return engine::AppFiles::SharedFilePath(name); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PupilRosterTest, AOnePlayerFolderBecomesTheFirstPupilsWithEveryFile) {
    // The files as the one-player version writes them: settings, progress, coins and their
    // previous versions beside them.
    engine::Settings::Open();
    engine::Settings::SetFloat("QM_Game1HighScore", 1500);
    engine::Settings::Open();  // a second run, so the next write keeps a previous version
    engine::Settings::SetInt("SettingsIsSound", 0);
    ASSERT_TRUE(morvik::SaveHelper::SaveText("{\"Levels\":[]}", "LevelsProgressData.json"));
    ASSERT_TRUE(morvik::SaveHelper::SaveText("coins", "ResourcesSave.dat"));
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(engine::AppFiles::AppDataPath()))
        before[entry.path().filename().string()] = Read(entry.path().string());
    ASSERT_TRUE(before.contains("Settings.json.prev"));
    morvik::SaveHelper::ResetForTests();
    engine::Settings::Open(App("elsewhere/Settings.json"));

    PupilRoster::Open();
    ASSERT_EQ(PupilRoster::Pupils().size(), 1u);
    EXPECT_EQ(engine::AppFiles::PupilFolder(), "pupils/p1");
    for (const auto& [name, bytes] : before) {
        EXPECT_FALSE(fs::exists(App(name))) << name;
        EXPECT_EQ(Read(App("pupils/p1/" + name)), bytes) << name;
    }
    engine::Settings::Open();
    EXPECT_EQ(engine::Settings::GetFloat("QM_Game1HighScore"), 1500);
    EXPECT_EQ(engine::Settings::GetInt("SettingsIsSound", 1), 0);
}

TEST_F(PupilRosterTest, TwoPupilsFilesNeverMixAndARemovedPupilsFilesAreSetAside) {
    PupilRoster::Open();
    engine::Settings::Open();
    engine::Settings::SetFloat("QM_Game1HighScore", 900);
    morvik::FinishedPlays::Report({"QM_Game1", 60, 8, 2, 0, 1, 900});  // nobody listens yet
    morvik::PlayHistory::Listen([] { return std::string("2027-01-04"); });
    morvik::FinishedPlays::Report({"QM_Game1", 60, 8, 2, 0, 1, 900});

    const auto second = PupilRoster::Add("  Siti Aishah  ", "pupils/ikan.svg");
    ASSERT_TRUE(second);
    EXPECT_EQ(PupilRoster::Find(*second)->Name, "Siti Aishah");
    ASSERT_TRUE(PupilRoster::Select(*second));
    engine::Settings::Open();
    EXPECT_FALSE(engine::Settings::HasKey("QM_Game1HighScore"));
    EXPECT_EQ(morvik::PlayHistory::Read().Level("QM_Game1").Plays, 0);
    engine::Settings::SetFloat("QM_Game1HighScore", 2000);
    morvik::FinishedPlays::Report({"QM_Game1", 30, 10, 0, 0, 0, 2000});

    ASSERT_TRUE(PupilRoster::Select("p1"));
    engine::Settings::Open();
    EXPECT_EQ(engine::Settings::GetFloat("QM_Game1HighScore"), 900);
    const morvik::LevelTotals first = morvik::PlayHistory::Read().Level("QM_Game1");
    EXPECT_EQ(first.Plays, 1);
    EXPECT_EQ(first.Right, 8);
    EXPECT_FLOAT_EQ(*first.Accuracy(), 0.8f);

    // The roster survives a new run, with the pupil who played last.
    PupilRoster::Select(*second);
    PupilRoster::Open();
    EXPECT_EQ(PupilRoster::Current().Id, *second);
    EXPECT_EQ(PupilRoster::Pupils().size(), 2u);

    ASSERT_TRUE(PupilRoster::Remove(*second, "2027-01-04"));
    EXPECT_EQ(PupilRoster::Current().Id, "p1");
    EXPECT_FALSE(fs::exists(App("pupils/" + *second)));
    EXPECT_TRUE(fs::exists(App("removed/" + *second + "-2027-01-04/Settings.json")));
    EXPECT_FALSE(PupilRoster::Remove("p1", "2027-01-04")) << "the last pupil stays";
}

TEST_F(PupilRosterTest, ARosterLostWithItsPreviousVersionIsRebuiltFromThePupilFolders) {
    PupilRoster::Open();
    ASSERT_TRUE(PupilRoster::Add("Aina", ""));
    ASSERT_TRUE(PupilRoster::Add("Badrul", ""));
    PupilRoster::Rename("p2", "Aina Sofea");  // a second write, so a previous version exists
    morvik::SaveHelper::ResetForTests();
    for (const char* name : {"Pupils.json", "Pupils.json.prev"}) std::ofstream(App(name)) << "{damaged";
    PupilRoster::Open();
    ASSERT_EQ(PupilRoster::Pupils().size(), 3u);
    EXPECT_EQ(PupilRoster::Pupils()[2].Id, "p3");
    EXPECT_TRUE(fs::exists(App("Pupils.json.bad")));
    EXPECT_EQ(*PupilRoster::Add("Chong", ""), "p4") << "a new pupil never takes a folder on disk";
}

TEST_F(PupilRosterTest, NamesAreCleanedAndRosterIdsNeverLeaveThePupilsFolder) {
    PupilRoster::Open();
    EXPECT_FALSE(PupilRoster::Add("   ", ""));
    EXPECT_FALSE(PupilRoster::Add("\xFF\xFE", ""));
    EXPECT_EQ(PupilRoster::CleanName(std::string(60, 'a')).size(), PupilRoster::MAX_NAME_BYTES);
    EXPECT_EQ(PupilRoster::CleanPicture("../../etc/passwd"), PupilRoster::PICTURES[0]);
    // A roster whose id would lead out of the pupils' folder is not used.
    ASSERT_TRUE(morvik::SaveHelper::SaveText(
        R"({"Pupils":[{"Id":"../x","Name":"A","Picture":""}],"Current":"../x","NextNumber":2})", App("Pupils.json"), morvik::TextEncoding::Utf8,
        false));
    morvik::SaveHelper::ResetForTests();
    PupilRoster::Open();
    EXPECT_EQ(engine::AppFiles::PupilFolder().rfind("pupils/p", 0), 0u);
}

TEST(PlayHistoryTest, OldPlaysFoldIntoLevelTotalsAndNothingIsCountedTwice) {
    morvik::PlayHistoryData data;
    const size_t plays = morvik::PlayHistory::MAX_RECENT + 50;
    for (size_t i = 0; i < plays; ++i) {
        const std::string day = i < 100 ? "2026-11-01" : "2027-01-04";
        morvik::PlayHistory::Add(data, {i % 2 ? "QM_Game1" : "QM_GameWord", day, 60, 3, 1, 2, 1, static_cast<float>(i)});
    }
    EXPECT_EQ(data.Recent.size(), morvik::PlayHistory::MAX_RECENT);
    EXPECT_FALSE(data.Folded.empty());
    const morvik::LevelTotals quiz = data.Level("QM_Game1");
    EXPECT_EQ(quiz.Plays, static_cast<int>(plays / 2));
    EXPECT_EQ(quiz.Right, 3 * quiz.Plays);
    EXPECT_FLOAT_EQ(quiz.Best, static_cast<float>(plays - 1));
    EXPECT_EQ(quiz.LastPlayed, "2027-01-04");
    EXPECT_DOUBLE_EQ(data.TotalSeconds(), 60.0 * plays);
    EXPECT_EQ(data.DaysPlayedSince("2026-12-07"), 1);
    EXPECT_EQ(data.DaysPlayedSince("2026-10-01"), 2);
}

}  // namespace
