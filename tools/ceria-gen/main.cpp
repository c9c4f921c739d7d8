// ceria-gen: generates math-cross levels of one difficulty and prints each as one line of compact
// JSON, tiles in the saved game's form, or with --ascii as the solved board and the tray in text
// for a designer tuning the difficulty rows. Successive levels continue one random stream, so a
// seed and a count reproduce a whole series. Exit status 2 for any usage error.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/DifficultRows.h"
#include "mathcross/model/Pocket.h"

namespace {

using morvik::mathcross::CellPtr;
using morvik::mathcross::DifficultConfig;
using morvik::mathcross::LevelModel;
using Json = nlohmann::ordered_json;

constexpr int UsageError = 2;

// The whole text as a 64-bit unsigned number: no sign, no fraction, no wrap-around.
bool ParseSeed(const std::string& text, uint64_t& seed) {
    const engine::ParsedNumber<uint64_t> parsed = engine::ParseNumber<uint64_t>(text);
    seed = parsed.value;
    return static_cast<bool>(parsed);
}

// A braced list of pairs that each start with a string becomes a JSON object, here {"x":2,"y":3},
// not an array of arrays.
Json IndexJson(engine::Int2 index) {
    return Json{{"x", index.x}, {"y", index.y}};
}

Json IndexesJson(const std::vector<engine::Int2>& indexes) {
    // Starting from Json::array() makes an empty list print as [] where a default-constructed Json
    // would print null.
    Json array = Json::array();
    for (engine::Int2 index : indexes) array.push_back(IndexJson(index));
    return array;
}

Json CellsJson(const std::vector<CellPtr>& cells) {
    Json array = Json::array();
    for (const CellPtr& cell : cells) {
        array.push_back(Json{{"CorrectIndex", IndexJson(cell->CorrectIndex)},
                             {"CurrentIndex", IndexJson(cell->CurrentIndex)},
                             {"Value", cell->Value},
                             {"IsLocked", cell->IsLocked}});
    }
    return array;
}

// ordered_json keeps the keys in the order written here, and dump() without an indent adds no line
// breaks, which keeps one level to one line.
std::string LevelJson(const DifficultConfig& config, const LevelModel& level) {
    return Json{{"Difficult", static_cast<int32_t>(config.Difficult)},
                {"Size", IndexJson(level.Size)},
                {"MaxNumber", config.MaxNumber},
                {"GridIndexes", IndexesJson(level.GridIndexes)},
                {"BoardCells", CellsJson(level.BoardCells)},
                {"PocketCells", CellsJson(level.PocketCells)},
                {"RewardIndexes", IndexesJson(level.RewardIndexes)}}
        .dump();
}

// The solved board as the game shows it, row 0 at the top, with tray tiles in brackets on their
// squares and a "*" after a square carrying a reward; then the tray in the order the game shows it.
void PrintAscii(const DifficultConfig& config, const LevelModel& level, uint64_t seed, int index,
                int count) {
    const int32_t width = level.Size.x;
    const int32_t height = level.Size.y;
    std::vector<std::string> squares(static_cast<size_t>(width) * height, ".");
    // Squares are stored column by column: with height 5, the square at x 2, y 3 is element 2 * 5
    // + 3 = 13. The subscript is unchecked, so every index passed in must lie inside level.Size.
    auto square = [&](engine::Int2 at) -> std::string& { return squares[at.x * height + at.y]; };
    for (const CellPtr& cell : level.BoardCells) square(cell->CorrectIndex) = cell->ValueString();
    for (const CellPtr& cell : level.PocketCells)
        square(cell->CorrectIndex) = "[" + cell->ValueString() + "]";
    // Rewards come after both cell loops because those assign the whole text and would wipe out
    // the star. A reward on a square without a cell shows as ".*".
    for (engine::Int2 at : level.RewardIndexes) square(at) += "*";
    size_t field = 1;
    for (const std::string& text : squares) field = std::max(field, text.size());
    // One more than the longest text, so neighbouring squares stay at least a space apart: with
    // "[12]*" as the longest, the field is 6. It also keeps the unsigned padding subtraction for
    // the squares from wrapping.
    ++field;

    std::cout << morvik::mathcross::ToString(config.Difficult) << " " << width << " x " << height
              << ", numbers 1.." << config.MaxNumber << ", seed " << seed << ", level " << index + 1
              << " of " << count << "\n";
    std::cout << "squares " << level.GridIndexes.size() << ", on the board "
              << level.BoardCells.size() << ", in the tray " << level.PocketCells.size()
              << ", rewards " << level.RewardIndexes.size() << "\n";
    for (int32_t y = 0; y < height; ++y) {
        // Row labels take four characters, " 7 |" or "12 |", matching the four spaces that start
        // the axis line.
        std::string row = (y < 10 ? " " : "") + std::to_string(y) + " |";
        for (int32_t x = 0; x < width; ++x) {
            const std::string& text = square({x, y});
            row += std::string(field - text.size(), ' ') + text;
        }
        std::cout << row << "\n";
    }
    std::string axis = "    ";
    for (int32_t x = 0; x < width; ++x) {
        const std::string label = std::to_string(x);
        axis += std::string(field - label.size(), ' ') + label;
    }
    std::cout << axis << "\n";
    std::cout << "rows read left to right, columns top to bottom; [n] goes to the tray, * is a "
                 "reward\n";

    // The tiles are listed as Pocket's Cells() returns them, not straight from level.PocketCells.
    morvik::mathcross::Pocket tray(level.PocketCells,
                                   static_cast<int32_t>(level.PocketCells.size()));
    std::cout << "tray:";
    for (const CellPtr& cell : tray.Cells()) std::cout << " " << cell->ValueString();
    std::cout << "\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Prints generated math-cross levels.", "ceria-gen"};
    std::string difficultyName;
    uint64_t seed = 0;
    int count = 1;
    bool ascii = false;
    app.add_option("--difficulty", difficultyName, "Senang, Sederhana, Susah or Pakar")->required();
    // Read as text so that ParseSeed alone decides what counts as a valid seed.
    std::string seedText;
    CLI::Option* seedOption = app.add_option(
        "--seed", seedText,
        "Seed of the random stream, 0 to 18446744073709551615 (default: from the system)");
    app.add_option("--count", count, "Number of levels (1 to 100000)")
        ->check(CLI::Range(1, 100000));
    app.add_flag("--ascii", ascii, "Draw the solved board and the tray as text");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, with exit code 0; app.exit then prints the help and
        // returns 0. Real errors go to stderr and return UsageError in place of CLI11's own codes,
        // leaving stdout to the levels.
        if (error.get_exit_code() == 0) return app.exit(error);
        std::cerr << error.what() << "\n\n" << app.help();
        return UsageError;
    }

    const std::optional<morvik::mathcross::LevelDifficult> difficult =
        morvik::mathcross::ParseLevelDifficult(difficultyName);
    // An unknown name and a difficulty without a row both leave config empty, so they share the
    // message below.
    const std::optional<DifficultConfig> config =
        difficult ? morvik::mathcross::FindDifficultRow(*difficult) : std::nullopt;
    if (!config) {
        std::cerr << "Unknown difficulty \"" << difficultyName
                  << "\"; use Senang, Sederhana, Susah or Pakar.\n\n"
                  << app.help();
        return UsageError;
    }

    // Tests whether the option was given, not its value, so --seed 0 is used as a real seed. A
    // seed drawn here is shown in the --ascii heading.
    if (seedOption->count() == 0) {
        seed = engine::Random::Shared().NextU64();
    } else if (!ParseSeed(seedText, seed)) {
        std::cerr << "Bad seed \"" << seedText << "\"; use a whole number from 0 to " << UINT64_MAX
                  << ".\n\n"
                  << app.help();
        return UsageError;
    }
    // Both objects live outside the loop so that each level draws on from where the last one
    // stopped; making them inside would restart every level from the same seed. To get level 3 of
    // a series again, run the same seed with a count of at least 3.
    engine::Random random(seed);
    morvik::mathcross::LevelsGenerator generator(random);
    for (int index = 0; index < count; ++index) {
        const LevelModel level = generator.Generate(*config);
        if (ascii)
            PrintAscii(*config, level, seed, index, count);
        else
            std::cout << LevelJson(*config, level) << "\n";
    }
    return 0;
}
