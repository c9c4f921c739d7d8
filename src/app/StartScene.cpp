// The start scene: the logo on a calm background, the Preloader, and the service objects that
// survive every later scene change (the frame driver marks the start-up service's object).
#include "app/AppScenes.h"
#include "app/UiBuild.h"
#include "frame/BaseService.h"
#include "frame/Preloader.h"

namespace ceria::app {

void BuildStartScene(engine::Scene& scene) {
    using engine::GameObject;
    GameObject* canvas = MakeCanvas(scene, "StartCanvas");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    engine::Image* badge = MakeImage(canvas, "Logo", palette::Primary, {640, 640}, {0, 160});
    MakeText(badge->Owner(), "Title", "Ceria", 180, engine::Color::White(), {640, 260});
    MakeText(canvas, "Subtitle", "Matematik yang menyeronokkan", 64, palette::Ink, {1000, 120},
             {0, -300});
    auto* logo = badge->Owner()->AddConfigured<morvik::LogoView>(
        [](morvik::LogoView& view) { view._duration = 1.5f; });

    GameObject* services = scene.CreateRoot("AppStartService");
    auto* appStart = services->AddComponent<morvik::AppStartService>();

    canvas->AddConfigured<morvik::Preloader>([&](morvik::Preloader& preloader) {
        preloader._logoView = logo;
        preloader._services = {appStart};
    });
}

}  // namespace ceria::app
