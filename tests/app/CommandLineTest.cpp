// The command lines of the game and of the level tool, run as a person runs them: the built
// binaries in a shell, their exit status and what they print. A cross build, which cannot run
// them, leaves these tests out.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/DifficultRows.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

#ifdef CERIA_GEN_BINARY

namespace {

using Result = testing_support::CommandResult;
Result RunShell(const std::string& command) { return testing_support::RunCommand(command); }

#ifdef CERIA_HAS_SDL
// No display of any kind, so no test opens a window.
const std::string GAME =
    std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + CERIA_GAME_BINARY;

struct GameCase {
    const char* arguments;
    int status;
    const char* says;
};

TEST(CeriaCommandLine, RefusesWhatCannotRunAndSaysWhy) {
    testing_support::TempDir data;
    const std::string dataDir = " --data-dir " + data.String();
    for (GameCase c : {
             GameCase{"", 2, "No display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
             GameCase{"", 2, "ceria --headless --demo"},
             GameCase{"--frames 5", 2, "--frames requires --headless"},
             GameCase{"--headless --frames -1", 2,
                      "--frames: use a whole number from 0 to 2147483647, not '-1'"},
             GameCase{"--headless --frames 1e99", 2, "from 0 to 2147483647, not '1e99'"},
             GameCase{"--headless --seed 18446744073709551616", 2,
                      "--seed: use a whole number from 0 to 18446744073709551615"},
             GameCase{"--headless --seed -5", 2, "not '-5'"},
             GameCase{"--headless --frames 2 --seed 18446744073709551615", 0,
                      "Headless run ended after 2 frames"},
         }) {
        const Result result = RunShell(GAME + " " + c.arguments + dataDir);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.arguments << "\n"
                                                                 << result.output;
    }
    // Refused for want of a display, the game has not touched the player's files.
    testing_support::TempDir untouched;
    EXPECT_EQ(RunShell(GAME + " --data-dir " + untouched.String()).status, 2);
    EXPECT_TRUE(std::filesystem::is_empty(untouched.Path()));
}
#endif

// The text board shows row 0 at the top, as the game's board does, so a designer reads the
// columns' equations downwards like a pupil.
TEST(CeriaGenCommandLine, AsciiBoardHasRowZeroAtTheTop) {
    const Result result =
        RunShell(std::string(CERIA_GEN_BINARY) + " --difficulty Senang --seed 7 --ascii");
    ASSERT_EQ(result.status, 0) << result.output;

    engine::Random random(7);
    morvik::mathcross::LevelsGenerator generator(random);
    const auto level = generator.Generate(
        *morvik::mathcross::FindDifficultRow(morvik::mathcross::LevelDifficult::Senang));
    auto expected = [&](engine::Int2 at) {
        for (const auto& cell : level.BoardCells)
            if (cell->CorrectIndex == at) return cell->ValueString();
        for (const auto& cell : level.PocketCells)
            if (cell->CorrectIndex == at) return "[" + cell->ValueString() + "]";
        return std::string(".");
    };

    std::istringstream lines(result.output);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        const size_t bar = line.find(" |");
        if (bar == std::string::npos) continue;
        EXPECT_EQ(std::stoi(line.substr(0, bar)), row) << line;
        std::istringstream squares(line.substr(bar + 2));
        std::string square;
        for (int32_t x = 0; squares >> square; ++x) {
            if (square.back() == '*') square.pop_back();  // a reward lies there
            EXPECT_EQ(square, expected({x, row})) << "square " << x << ", " << row;
        }
        ++row;
    }
    EXPECT_EQ(row, level.Size.y);
}

}  // namespace

#endif
