// The "Loader" scene: a canvas above every other one holding the full-screen fade image and the
// scene loader that drives it.
#include "app/AppScenes.h"
#include "app/UiBuild.h"
#include "frame/SceneLoader.h"

namespace ceria::app {

void BuildLoaderScene(engine::Scene& scene) {
    engine::GameObject* canvas = MakeCanvas(scene, "LoaderCanvas", 1000);
    auto* fade = MakeFullScreen(canvas, "Fade")->AddConfigured<engine::Image>(
        [](engine::Image& image) { image.color = engine::Color::Clear(); });
    canvas->AddConfigured<morvik::SceneLoader>(
        [fade](morvik::SceneLoader& loader) { loader._fadeCanvasGroup = fade; });
}

}  // namespace ceria::app
