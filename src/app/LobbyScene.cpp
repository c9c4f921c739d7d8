// The lobby "QM_StartMenu", the first scene after start-up: the way into the math-cross puzzle,
// and the back key that quits. The level-select screens of the mini-games join it later.
#include "app/AppScenes.h"
#include "app/UiBuild.h"
#include "engine/core/Engine.h"
#include "frame/SceneLoader.h"
#include "lobby/HandlingBack.h"

namespace ceria::app {

void BuildLobbyScene(engine::Scene& scene) {
    engine::GameObject* canvas = MakeCanvas(scene, "Lobby");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    MakeText(canvas, "Title", "Ceria", 160, palette::Ink, {1000, 240}, {0, 640});
    MakeText(canvas, "Greeting", "Jom main dan belajar!", 64, palette::Ink, {1000, 120}, {0, 480});
    engine::Button* mathCross = MakeButton(canvas, "MathCrossButton", "Silang Matematik",
                                           {820, 220}, {0, 80}, palette::PrimaryButton);
    mathCross->onClick += [] { morvik::SceneLoader::LoadScene(MATH_CROSS_MENU_SCENE, nullptr); };
    // The first quiz level, until the level-select screens take the mini-games over.
    engine::Button* quiz = MakeButton(canvas, "QuizButton", "Kuiz Tambah", {820, 220}, {0, -200},
                                      palette::GoButton);
    quiz->onClick += [] { engine::Engine::Current().Scenes().LoadScene("QM_Game1"); };
    canvas->AddComponent<HandlingBack>();
}

}  // namespace ceria::app
