// The lobby "QM_StartMenu", the first scene after start-up: the way into the math-cross puzzle,
// the word game's sample level, and the back key that quits. The level-select screens of the
// mini-games join it later.
#include "app/AppScenes.h"
#include "app/UiBuild.h"
#include "engine/core/Engine.h"
#include "frame/SceneLoader.h"
#include "lobby/HandlingBack.h"

namespace ceria::app {

namespace {
constexpr int MATH_CROSS_MENU_SCENE = 2;
}

void BuildLobbyScene(engine::Scene& scene) {
    engine::GameObject* canvas = MakeCanvas(scene, "Lobby");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    MakeText(canvas, "Title", "Ceria", 160, palette::Ink, {1000, 240}, {0, 640});
    MakeText(canvas, "Greeting", "Jom main dan belajar!", 64, palette::Ink, {1000, 120}, {0, 480});
    engine::Button* mathCross = MakeButton(canvas, "MathCrossButton", "Silang Matematik",
                                           {820, 220}, {0, 80}, palette::Primary);
    mathCross->onClick += [] { morvik::SceneLoader::LoadScene(MATH_CROSS_MENU_SCENE, nullptr); };
    // Mini-game scenes load by name, as the single scene, without the loader's fade.
    engine::Button* words = MakeButton(canvas, "WordGameButton", "Susun Nombor", {820, 220},
                                       {0, -200}, palette::Accent);
    words->onClick += [] { engine::Engine::Current().Scenes().LoadScene("QM_GameWord"); };
    canvas->AddComponent<HandlingBack>();
}

}  // namespace ceria::app
