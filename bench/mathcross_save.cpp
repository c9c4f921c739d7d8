// The saved math-cross game's costs on the main thread, for a Pakar level (the largest):
// Save() after a move (the record built from the live board and tray, written as its compact
// text and handed to the progress record), writing the progress file, and continuing the game from that text (reading and
// checking the text, building the board and tray, the first save and the first equation check).
// Reported as the median of repeated runs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/AppFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/InjectService.h"
#include "mathcross/game/IGameView.h"
#include "mathcross/game/LevelSaveModel.h"
#include "mathcross/game/MathCrossGame.h"
#include "mathcross/game/MathCrossGameConfig.h"
#include "mathcross/game/MathCrossSavable.h"
#include "services/LevelsProgressService.h"

namespace {

using namespace morvik;
using namespace morvik::mathcross;

// Keeps the level the game hands to its view.
struct CaptureView : IGameView {
    std::shared_ptr<Board> board;
    std::shared_ptr<Pocket> pocket;
    void Init(LevelDifficult, std::shared_ptr<Board> b, std::shared_ptr<Pocket> p,
              std::shared_ptr<RewardResourceModule>) override {
        board = std::move(b);
        pocket = std::move(p);
    }
};

// A headless engine with a started progress service in a folder of its own.
struct Stage {
    // A fresh folder for the progress file, removed afterwards.
    struct Folder {
        std::string path = (std::filesystem::temp_directory_path() / "ceria-bench-XXXXXX").string();
        Folder() {
            if (!mkdtemp(path.data())) std::abort();
        }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    engine::Engine engine;
    LevelsProgressService* progress = nullptr;
    std::shared_ptr<const MathCrossGameConfig> config = MathCrossGameConfig::CreateDefault();

    Stage() {
        engine::Log::SetSink([](const engine::LogEntry&) {});
        engine::Random::SeedShared(2024);
        engine::AppFiles::SetPersistentDataPath(folder.path);
        engine::GameObject* object = engine::GameObject::Create("LevelsProgressService");
        progress = object->AddComponent<LevelsProgressService>();
        progress->Init(std::make_shared<AppData>(), [](BaseService*, bool) {});
    }
    ~Stage() { engine::AppFiles::SetPersistentDataPath(""); }

    // A Pakar game after some play: half the tray placed home and one tile on a wrong square.
    std::unique_ptr<MathCrossGame> PlayedGame(std::shared_ptr<MathCrossSavable>& savable) {
        savable = std::make_shared<MathCrossSavable>(1, progress);
        CaptureView view;
        auto game = std::make_unique<MathCrossGame>(savable, config, LevelDifficult::Pakar, &view);
        const std::vector<CellPtr> tray = view.pocket->Cells();
        for (size_t i = 0; i + 1 < tray.size(); i += 2)
            view.board->TryAddedCell(tray[i], tray[i]->CorrectIndex);
        if (tray.size() > 1) view.board->TryAddedCell(tray[1], tray[tray.size() - 1]->CorrectIndex);
        return game;
    }
};

void BM_SavePakar(benchmark::State& state) {
    Stage stage;
    std::shared_ptr<MathCrossSavable> savable;
    auto game = stage.PlayedGame(savable);
    for (auto _ : state) savable->Save();
    state.counters["text_bytes"] =
        static_cast<double>(stage.progress->GetProgress(1)->CustomData().value_or("").size());
    game->Destroy();
}

// One flush of the progress file holding that game: the saver's last-moment save, the JSON text
// and the atomic replacement with its fsync. The frame pays this at most once per flush interval,
// and at once only when a coin was paid.
void BM_WriteProgressFilePakar(benchmark::State& state) {
    Stage stage;
    std::shared_ptr<MathCrossSavable> savable;
    auto game = stage.PlayedGame(savable);
    for (auto _ : state) stage.progress->Save();
    game->Destroy();
}

void BM_ContinuePakar(benchmark::State& state) {
    Stage stage;
    std::shared_ptr<MathCrossSavable> first;
    stage.PlayedGame(first)->Destroy();
    for (auto _ : state) {
        auto savable = std::make_shared<MathCrossSavable>(1, stage.progress);
        auto game = std::make_unique<MathCrossGame>(savable, stage.config, LevelDifficult::Unknown,
                                                    nullptr);
        benchmark::DoNotOptimize(game->Difficult());
        state.PauseTiming();
        game->Destroy();
        game.reset();
        savable.reset();
        state.ResumeTiming();
    }
}

// The same Pakar text read three ways: the saved game's reader with the record's checks (what
// continuing a game does), the checks alone on a record already read, and the JSON library's
// parse alone, ordered as the engine's serialiser keeps members and unordered: the reader's cost
// beyond the library's parse is its guard against repeated members and deep nesting and the
// reading of the members.
std::string PakarSaveText() {
    Stage stage;
    std::shared_ptr<MathCrossSavable> savable;
    auto game = stage.PlayedGame(savable);
    savable->Save();
    std::string text = stage.progress->GetProgress(1)->CustomData().value_or("");
    game->Destroy();
    return text;
}

void BM_SaveText_ReadWithChecks(benchmark::State& state) {
    const std::string text = PakarSaveText();
    for (auto _ : state) benchmark::DoNotOptimize(LevelSaveModel::FromText(text));
    state.counters["text_bytes"] = static_cast<double>(text.size());
}

void BM_SaveText_ChecksAlone(benchmark::State& state) {
    const std::optional<LevelSaveModel> model = LevelSaveModel::FromText(PakarSaveText());
    if (!model) return state.SkipWithError("the saved game does not read back");
    for (auto _ : state) {
        benchmark::DoNotOptimize(model->FindInconsistency());
        benchmark::DoNotOptimize(model->FindHistoryFault());
    }
}

template <typename Document>
void BM_SaveText_LibraryParseAlone(benchmark::State& state) {
    const std::string text = PakarSaveText();
    for (auto _ : state) benchmark::DoNotOptimize(Document::parse(text));
}

BENCHMARK(BM_SaveText_ReadWithChecks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveText_ChecksAlone)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_SaveText_LibraryParseAlone, nlohmann::ordered_json)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_SaveText_LibraryParseAlone, nlohmann::json)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_SavePakar)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteProgressFilePakar)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ContinuePakar)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
