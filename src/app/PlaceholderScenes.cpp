// Scenes that later work fills: for now each shows its title, so a scene change is visible.
#include "app/AppScenes.h"
#include "app/UiBuild.h"

namespace ceria::app {

namespace {
void BuildTitledScene(engine::Scene& scene, const std::string& title) {
    engine::GameObject* canvas = MakeCanvas(scene, "Canvas");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    MakeText(canvas, "Title", title, 96, palette::Ink, {1000, 200}, {0, 600});
}
}  // namespace

void BuildMathCrossMenuScene(engine::Scene& scene) { BuildTitledScene(scene, "Silang Matematik"); }
void BuildMathCrossGameScene(engine::Scene& scene) { BuildTitledScene(scene, "Permainan"); }

}  // namespace ceria::app
