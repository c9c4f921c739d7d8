// The UI frame budget: a screen of 200 elements (100 tiles, each an image with a number label),
// 99 of them in a grid layout and one dragged under a moving pointer on a drag layer, as the
// math-cross board is while a pupil drags a tile. Measured per frame: the engine's update (input,
// event system, drag handler, layout) and the draw list built from the tree; reported as the
// median and 90th percentile of the frames. With SDL, it also draws the frames offscreen and
// counts label rasterisations, which must be 0 in a frame where no text changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Layout.h"
#include "engine/core/Log.h"
#include "engine/ui/Render.h"
#include "engine/ui/Ui.h"
#ifdef CERIA_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "support/PlatformSwap.h"
#endif

namespace {

using namespace engine;

constexpr int TILES = 100;
constexpr float FRAME = 1.0f / 60.0f;

// Follows the pointer while dragged, as the game's touch controller moves a lifted tile.
class FollowPointer : public Component,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
    ENGINE_COMPONENT(FollowPointer)
    int dragFrames = 0;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& data) override {
        Rect().SetPosition({data.position.x, data.position.y, 0});
        ++dragFrames;
    }
    void OnEndDrag(const PointerEventData&) override {}
};

struct Screen {
    Engine engine;
    FollowPointer* dragged = nullptr;
    Vec2 centre;
    int frame = 0;

    Screen() {
        engine.SetScreenSize({1080, 1920});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<EventSystem>();
        GameObject* board = GameObject::Create("Board", canvas);
        board->Rect().sizeDelta = {1000, 1300};
        auto* grid = board->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {8, 8};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 9;
        GameObject* dragLayer = GameObject::Create("DragLayer", canvas);
        dragLayer->Rect().Stretch();
        for (int i = 0; i < TILES; ++i) {
            GameObject* tile =
                GameObject::Create("Tile" + std::to_string(i), i + 1 < TILES ? board : dragLayer);
            tile->Rect().sizeDelta = {100, 100};
            tile->AddComponent<Image>()->color = Color::Hex(0xF5E6C8);
            GameObject* label = GameObject::Create("Label", tile);
            label->Rect().Stretch();
            auto* text = label->AddComponent<Text>();
            text->text = std::to_string(i + 1);
            text->color = Color::Hex(0x333333);
            if (i + 1 == TILES) dragged = tile->AddComponent<FollowPointer>();
        }
        engine.StepFrames(2, FRAME);  // start-up and the first layout
        centre = dragged->Rect().WorldCenter();
        Input::QueuePointer({0, PointerPhase::Down, centre});
        engine.Step(FRAME);
    }

    // One frame of the drag: the pointer goes round a circle of 300 pixels.
    void DragFrame() {
        const float angle = static_cast<float>(++frame) * 0.05f;
        Input::QueuePointer(
            {0, PointerPhase::Move, centre + Vec2{std::cos(angle) * 300, std::sin(angle) * 300}});
        engine.Step(FRAME);
    }
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}

void BM_UiFrame_UpdateLayoutDrawList(benchmark::State& state) {
    LogCapture quiet;
    Screen screen;
    DrawList list;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.DragFrame();
        BuildDrawList(screen.engine.Scenes(), screen.engine.ScreenSize(), list);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        benchmark::DoNotOptimize(list.vertices.data());
    }
    if (screen.dragged->dragFrames == 0) state.SkipWithError("the tile was never dragged");
    if (list.commands.size() != 2 * TILES) state.SkipWithError("not every element was drawn");
    Report(state, micros);
}
BENCHMARK(BM_UiFrame_UpdateLayoutDrawList);

#ifdef CERIA_HAS_SDL
// The whole frame with SDL's software renderer, and the label rasterisations it costs.
void BM_UiFrame_OffscreenDraw(benchmark::State& state) {
    LogCapture quiet;
    Screen screen;
    testing_support::PlatformSwap sdlPlatform(
        [](engine::PlatformServices& p) { engine::sdl::Fill(p); });
    sdl::OffscreenRenderer offscreen;
    offscreen.Render(screen.engine);
    const uint64_t first = offscreen.Renderer()->TextCache().RasterCount();
    offscreen.Render(screen.engine);
    const uint64_t unchanged = offscreen.Renderer()->TextCache().RasterCount() - first;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.DragFrame();
        offscreen.Render(screen.engine);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const uint64_t whileDragging =
        offscreen.Renderer()->TextCache().RasterCount() - first - unchanged;
    state.counters["rasters_first_frame"] = static_cast<double>(first);
    state.counters["rasters_unchanged_frame"] = static_cast<double>(unchanged);
    state.counters["rasters_while_dragging"] = static_cast<double>(whileDragging);
    if (first != TILES) state.SkipWithError("every label is rasterised once in the first frame");
    if (unchanged != 0 || whileDragging != 0)
        state.SkipWithError("a frame without text changes rasterised a label");
    Report(state, micros);
}
BENCHMARK(BM_UiFrame_OffscreenDraw);
#endif

}  // namespace
