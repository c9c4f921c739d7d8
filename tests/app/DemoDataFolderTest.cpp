// The demo plays and wins a game, so it must never do that in the pupil's own files: without
// --data-dir it gets a fresh folder of its own and says where that is.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.h"
#include "engine/io/AppFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoDataFolderTest, TheDemoPlaysInAFreshFolderAndSaysWhere) {
    testing_support::TempDir home;
    const fs::path pupilFiles = home.Path() / engine::AppFiles::PACKAGE_IDENTIFIER;
    fs::create_directories(pupilFiles);
    const std::string unfinished = "the pupil's unfinished game";
    std::ofstream(pupilFiles / "LevelsProgressData.json") << unfinished;
    testing_support::TempDir shots;

    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(output[0]);
        ::dup2(output[1], STDOUT_FILENO);
        ::setenv("XDG_DATA_HOME", home.String().c_str(), 1);
        engine::AppFiles::SetPersistentDataPath("");
        ceria::app::AppOptions options;
        options.headless = true;
        options.demo = true;
        options.screenshotDir = shots.String();
        const int status = ceria::app::RunApp(options);
        std::fflush(stdout);
        _exit(status);
    }
    ::close(output[1]);
    std::string printed;
    char buffer[512];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<size_t>(got));
    ::close(output[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;

    const std::string said = "Demo: the player's files go to ";
    const size_t at = printed.find(said);
    ASSERT_NE(at, std::string::npos) << printed;
    const size_t end = printed.find(' ', at + said.size());
    const fs::path folder = printed.substr(at + said.size(), end - at - said.size());
    EXPECT_TRUE(fs::exists(folder / engine::AppFiles::PACKAGE_IDENTIFIER / "pupils/p1/ResourcesSave.dat"))
        << folder;
    EXPECT_FALSE(fs::exists(pupilFiles / "ResourcesSave.dat"));
    std::ifstream kept(pupilFiles / "LevelsProgressData.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), unfinished);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
