#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppFixture.h"

namespace {

using testing_support::AppTest;

TEST_F(AppTest, ServicesStartInOrderBehindTheLogoThenTheLobbyLoads) {
    Run("wait 3\nexpect-scene QM_StartMenu\nexpect-active Lobby/Hub/MathCrossButton");
    std::vector<std::string> finished;
    // A match at position 0 keeps only lines that begin with the prefix. Comparing whole vectors
    // then fixes order, number and success together.
    for (auto& line : log.Messages(engine::LogLevel::Info))
        if (line.rfind("Finish init service: ", 0) == 0) finished.push_back(line);
    EXPECT_EQ(finished, (std::vector<std::string>{
                            "Finish init service: AppStartService     success = True",
                            "Finish init service: ResourcesService     success = True",
                            "Finish init service: LevelsProgressService     success = True",
                            "Finish init service: SoundsAndVibroService     success = True",
                            "Finish init service: AdsService     success = True",
                        }));
    auto info = log.Messages(engine::LogLevel::Info);
    auto at = [&](const std::string& line) {
        return std::find(info.begin(), info.end(), line) - info.begin();
    };
    EXPECT_LT(at("Preloader.EndInitServices"), at("Preloader.OnLogoComplete"));
}

TEST_F(AppTest, QuittingSavesThePlayersFiles) {
    Run("wait 3");
    engine->RaiseQuit();
    auto folder = std::filesystem::path(engine::AppFiles::AppDataPath()) / "pupils/p1";
    EXPECT_TRUE(std::filesystem::exists(folder / "ResourcesSave.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder / "LevelsProgressData.json"));
}

}  // namespace
