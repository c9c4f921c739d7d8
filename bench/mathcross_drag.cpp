// The math-cross game scene while a pupil drags a tile across a Pakar board (the largest, 13 × 13):
// per frame, the engine's own work — input, the event system, the touch controller moving the
// tile, the views, layout — and the draw list built from the tree, without rasterising; reported
// as the median and 90th percentile of the frames. With SDL, the same frames are also drawn
// offscreen and the label rasterisations counted: a drag changes no text, so none may happen
// beyond the timer's label once a second. A third figure is the start of the scene: the start
// data handed to the game view (a Pakar level generated, the board, tray and tile views made)
// and the first frame after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Render.h"
#include "engine/ui/Ui.h"
#include "frame/Updater.h"
#include "mathcross/views/GameSceneBuilder.h"
#ifdef CERIA_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "support/PlatformSwap.h"
#endif

namespace {

using namespace morvik::mathcross;
using namespace morvik::mathcross::test_support;
using engine::Vec2;

constexpr float FRAME = 1.0f / 60.0f;

// A Pakar game scene with no saved game and no services but the frame driver.
struct Stage {
    engine::LogCapture quiet;
    engine::Engine engine;
    GameScene scene;

    Stage() {
        engine::Random::SeedShared(2024);
        engine.SetScreenSize(SCREEN);
        engine::GameObject::Create("Updater")->AddComponent<morvik::Updater>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        scene = BuildGameScene(canvas);
        engine.Step(FRAME);
    }

    void Start() {
        Deliver(scene, Custom(LevelDifficult::Pakar));
        engine.Step(FRAME);
    }
};

// Presses the first tray tile and drags it round a circle over the board, one step a frame.
struct Drag {
    Stage& stage;
    Vec2 centre;
    int frame = 0;

    explicit Drag(Stage& s) : stage(s) {
        CellView* tile = nullptr;
        for (CellView* view : stage.scene.view->AllCellsViews())
            if (stage.scene.pocketView->Holds(view)) tile = tile ? tile : view;
        engine::Input::QueuePointer({0, engine::PointerPhase::Down, tile->Rect().WorldCenter()});
        stage.engine.Step(FRAME);
        centre = stage.scene.boardView->CellsParent()->Rect().WorldCenter();
    }
    void Step() {
        const float angle = static_cast<float>(++frame) * 0.05f;
        engine::Input::QueuePointer(
            {0, engine::PointerPhase::Move, centre + Vec2{std::cos(angle), std::sin(angle)} * 400});
        stage.engine.Step(FRAME);
    }
    bool Dragging() const { return stage.scene.controller->CurrentTouchable() != nullptr; }
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}

template <typename F>
double Micros(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_MathCrossDrag_UpdateLayoutDrawList(benchmark::State& state) {
    Stage stage;
    stage.Start();
    Drag drag(stage);
    engine::DrawList list;
    std::vector<double> micros;
    for (auto _ : state) {
        micros.push_back(Micros([&] {
            drag.Step();
            engine::BuildDrawList(stage.engine.Scenes(), stage.engine.ScreenSize(), list);
        }));
        benchmark::DoNotOptimize(list.vertices.data());
    }
    if (!drag.Dragging()) state.SkipWithError("the tile was not being dragged");
    state.counters["tiles"] = static_cast<double>(stage.scene.view->AllCellsViews().size());
    state.counters["draw_commands"] = static_cast<double>(list.commands.size());
    Report(state, micros);
}
BENCHMARK(BM_MathCrossDrag_UpdateLayoutDrawList);

void BM_MathCrossScene_StartDataToFirstFrame(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Stage stage;
            state.ResumeTiming();
            micros.push_back(Micros([&] { stage.Start(); }));
            state.PauseTiming();
            if (stage.scene.view->AllCellsViews().empty())
                state.SkipWithError("the scene made no tiles");
        }
        state.ResumeTiming();
    }
    Report(state, micros);
}
BENCHMARK(BM_MathCrossScene_StartDataToFirstFrame)->Iterations(30);

#ifdef CERIA_HAS_SDL
void BM_MathCrossDrag_OffscreenDraw(benchmark::State& state) {
    Stage stage;
    stage.Start();
    testing_support::PlatformSwap sdlPlatform(
        [](engine::PlatformServices& p) { engine::sdl::Fill(p); });
    engine::sdl::OffscreenRenderer offscreen;
    offscreen.Render(stage.engine);
    Drag drag(stage);
    offscreen.Render(stage.engine);
    const uint64_t before = offscreen.Renderer()->TextCache().RasterCount();
    std::vector<double> micros;
    int frames = 0;
    for (auto _ : state) {
        micros.push_back(Micros([&] {
            drag.Step();
            offscreen.Render(stage.engine);
        }));
        ++frames;
    }
    const uint64_t rasters = offscreen.Renderer()->TextCache().RasterCount() - before;
    // The timer's label changes once a game second; nothing else may rasterise.
    const uint64_t allowed = static_cast<uint64_t>(frames * FRAME) + 1;
    state.counters["rasters_while_dragging"] = static_cast<double>(rasters);
    state.counters["frames"] = frames;
    if (rasters > allowed)
        state.SkipWithError("a drag frame rasterised a label that did not change");
    Report(state, micros);
}
BENCHMARK(BM_MathCrossDrag_OffscreenDraw);
#endif

}  // namespace
