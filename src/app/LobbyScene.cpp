// The lobby "QM_StartMenu", the first scene after start-up: the way into the math-cross puzzle
// and plain buttons into the mini-game levels, and the back key that quits. The level-select
// screens of the mini-games replace the plain buttons later.
#include "app/AppScenes.h"
#include "app/MatchingLevels.h"
#include "app/MiniGames.h"
#include "app/UiBuild.h"
#include "engine/core/Engine.h"
#include "frame/SceneLoader.h"
#include "lobby/HandlingBack.h"
#include "minigames/matching/DLVSupport.h"

namespace ceria::app {

namespace {

constexpr int MATH_CROSS_MENU_SCENE = 2;

// One button per matching level, two to a row under a heading.
void AddMatchingButtons(engine::GameObject* canvas, float top) {
    MakeText(canvas, "MatchingHeading", "Padanan", 64, palette::Ink, {1000, 100}, {0, top});
    int index = 0;
    for (const std::string& path : LevelDescriptions(MATCHING_LEVELS_FOLDER)) {
        std::optional<MatchingLevel> level = LoadMatchingLevel(path);
        if (!level) continue;
        const std::string& name = level->scene;
        const engine::Vec2 position{index % 2 == 0 ? -250.0f : 250.0f, top - 120 - 150.0f * (index / 2)};
        engine::Button* button = MakeButton(canvas, name + "Button", level->label, {460, 130},
                                            position, palette::Accent);
        if (auto* label = button->Owner()->Find("Label")) label->GetComponent<engine::Text>()->fontSize = 52;
        auto* loader = button->Owner()->AddConfigured<Dolvane::DLVLoadLevel>([&](Dolvane::DLVLoadLevel& l) {
            l.levelName = name;
            l.loadDelay = 0.3f;
        });
        button->onClick += [loader] { loader->LoadLevel(); };
        ++index;
    }
}

}  // namespace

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
    // The first quiz level, until the level-select screens take the mini-games over.
    engine::Button* quiz = MakeButton(canvas, "QuizButton", "Kuiz Tambah", {820, 220}, {0, -200},
                                      engine::Color::Hex(0x2E7D32));
    quiz->onClick += [] { engine::Engine::Current().Scenes().LoadScene("QM_Game1"); };
    AddMatchingButtons(canvas, -370);
    canvas->AddComponent<HandlingBack>();
}

}  // namespace ceria::app
