// What a layout group costs per frame: the late step that checks its inputs and finds nothing
// changed, against placing every child again each frame. A grid of 100 tiles and a row of 100
// labels whose widths the row controls (so each check measures the labels' text).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

constexpr int CHILDREN = 100;

struct Groups {
    Engine engine;
    GridLayoutGroup* grid = nullptr;
    HorizontalLayoutGroup* row = nullptr;

    Groups() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* board = GameObject::Create("Board", canvas);
        board->Rect().sizeDelta = {1000, 1300};
        grid = board->AddComponent<GridLayoutGroup>();
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 10;
        GameObject* strip = GameObject::Create("Strip", canvas);
        strip->Rect().sizeDelta = {5000, 80};
        row = strip->AddComponent<HorizontalLayoutGroup>();
        row->childControlWidth = true;
        row->childForceExpandWidth = false;
        for (int i = 0; i < CHILDREN; ++i) {
            GameObject::Create("Tile", board)->AddComponent<Image>();
            GameObject::Create("Label", strip)->AddComponent<Text>()->text = std::to_string(i);
        }
        engine.StepFrames(2);
    }
};

void BM_Layout_UnchangedFrameCheck(benchmark::State& state) {
    LogCapture quiet;
    Groups groups;
    for (auto _ : state) {
        groups.grid->LateUpdate();
        groups.row->LateUpdate();
    }
}
BENCHMARK(BM_Layout_UnchangedFrameCheck);

void BM_Layout_RebuildEveryFrame(benchmark::State& state) {
    LogCapture quiet;
    Groups groups;
    for (auto _ : state) {
        groups.grid->Rebuild();
        groups.row->Rebuild();
    }
}
BENCHMARK(BM_Layout_RebuildEveryFrame);

}  // namespace
