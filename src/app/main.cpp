// ceria: the game. With a display it opens a window; --headless runs without one. Exit status 2
// for any usage error, with the reason on standard error.
#include <CLI/CLI.hpp>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/App.h"
#include "engine/core/NumberText.h"

namespace {

// A whole number from `low` to `high`; anything else is refused with the range in plain numbers.
template <typename T>
CLI::Validator WholeNumber(T low, T high) {
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            const engine::ParsedNumber<T> value = engine::ParseNumber<T>(text);
            if (value && value.value >= low && value.value <= high) return {};
            return "use a whole number from " + range + ", not '" + text + "'";
        },
        range);
}

}  // namespace

int main(int argc, char** argv) {
    ceria::app::AppOptions options;
    CLI::App cli{"Ceria: a mathematics game for primary pupils"};
    auto* headless = cli.add_flag("--headless", options.headless, "Run without a window");
    auto* demoOption = cli.add_option("--demo", options.demoScene,
                                      "Headless: play the demo (a pupil wins a Senang math-cross game); with a "
                                      "scene name (QM_Game1, QM_GameWord, QM_GameTextText, ...) that level instead")
                           ->expected(0, 1);
    cli.add_option("--frames", options.frames, "Headless: number of frames to run")
        ->check(WholeNumber(0, INT_MAX))
        ->needs(headless);
    cli.add_option("--data-dir", options.dataDir, "Folder for the player's files and settings")
        ->check(CLI::Validator(
            [](std::string& dir) { return dir.empty() ? "the folder must not be empty" : ""; },
            "DIR"));
    uint64_t seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the shared random source")
                           ->check(WholeNumber<uint64_t>(0, UINT64_MAX));
    cli.add_option("--script", options.script, "Headless: run a script of commands")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot-dir", options.screenshotDir, "Headless: folder for screenshots");
    cli.add_option("--scene", options.scene, "Open this scene after start-up instead of the lobby");
    cli.add_option("--questions", options.questions,
                   "SCENE=ADDRESS: the question list of a quiz level for this run (repeatable)");
    std::string pace = "perfect";
    cli.add_option("--pace", pace, "With --demo SCENE: perfect (every answer right, quickly), pupil "
                                   "(four answers in five right, two seconds or more per tap) or slow "
                                   "(three answers in four right, about three seconds per tap)")
        ->check(CLI::IsMember({"perfect", "pupil", "slow"}));
    cli.add_flag("--check-thresholds", options.checkThresholds,
                 "Headless: play every lobby level perfectly, at a pupil's and at a slow pupil's pace "
                 "and check each reaches the score that opens the next level, with each pace's margin");
    cli.add_option("--jobs", options.jobs, "With --check-thresholds: games played side by side")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--demo-path", options.demoPath,
                 "Headless: play the learning path from the lobby level after level, with a "
                 "screenshot of the path screen after each");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return cli.exit(error);
        std::fprintf(stderr, "%s\nRun with --help for more information.\n", error.what());
        return ceria::app::USAGE_ERROR;
    }
    options.pace = *ceria::app::PupilPace::KindNamed(pace);
    if (seedOption->count() > 0) options.seed = seed;
    options.demo = demoOption->count() > 0;
    if (options.demo || options.demoPath || options.checkThresholds) options.headless = true;
    return ceria::app::RunApp(options);
}
