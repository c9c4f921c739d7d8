// The quiz's two costs on the main thread. Reading a list of 1 000 questions and starting the
// game on it: the XML reader, the start routine (progress tabs, ordering) up to the first
// question on the answer buttons. And one frame while a question waits for its answer: the
// controller's frame step (timer, strips, score, lives bar) with the engine's update of the
// scene around it. A scene like the quiz's: timer, question panel, four answer buttons with
// their animations, a progress strip, a players strip and the bonus display. Medians of
// repeated runs.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"
#include "minigames/quiz/PLMGameController.h"

namespace {

using engine::GameObject;
using Pellamor::PLMGameController;

constexpr float FRAME = 1.0f / 60.0f;

std::string ListOf(int count) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Questions>\n";
    for (int i = 0; i < count; ++i) {
        const int a = i % 10, b = (i / 10) % 10;
        xml << "  <record>\n    <Question>Berapakah " << a << " + " << b << "?</Question>\n    <Answers>\n";
        for (int k = 0; k < 4; ++k)
            xml << "      <Answer correct=\"" << (k == 0 ? "true" : "false") << "\">" << a + b + k << "</Answer>\n";
        xml << "    </Answers>\n    <Followup></Followup>\n    <Bonus>" << 10 * (1 + i % 3)
            << "</Bonus>\n    <Time>1000000</Time>\n  </record>\n";
    }
    xml << "</Questions>\n";
    return xml.str();
}

GameObject* Labelled(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    GameObject::Create("Text", go)->AddComponent<engine::Text>();
    return go;
}

struct Stage {
    engine::Engine engine;
    PLMGameController* quiz = nullptr;

    Stage() {
        engine::Log::SetSink([](const engine::LogEntry&) {});
        engine::Random::SeedShared(2024);
        engine.SetScreenSize({1080, 1920});
        engine.Scenes().SetBuildList({{"Scenes/QM_Bench.scene", [this](engine::Scene& scene) { Build(scene); }}});
        engine.Scenes().LoadSceneNow("QM_Bench");
        engine.StepFrames(2, FRAME);
    }

    void Build(engine::Scene& scene) {
        GameObject* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::EventSystem>();
        GameObject* timer = GameObject::Create("TimerIcon", canvas);
        timer->AddComponent<engine::Image>();
        GameObject::Create("Bar", timer)->AddComponent<engine::Image>();
        GameObject::Create("Text", timer)->AddComponent<engine::Text>();
        GameObject* panel = Labelled(canvas, "QuestionPanel");
        panel->AddComponent<engine::Image>();
        panel->AddComponent<engine::Button>();
        GameObject::Create("Image", panel)->AddComponent<engine::Image>();
        Labelled(panel, "Followup")->SetActive(false);
        GameObject::Create("ButtonContinue", panel);
        GameObject* strip = GameObject::Create("ProgressObject", canvas);
        strip->AddComponent<engine::GridLayoutGroup>()->cellSize = {90, 90};
        Labelled(strip, "Tab")->AddComponent<engine::Image>();
        GameObject* players = GameObject::Create("PlayersObject", canvas);
        GameObject* bonus = Labelled(canvas, "BonusObject");
        GameObject* go = scene.CreateRoot("GameController");
        go->SetTag("GameController");
        quiz = go->AddConfigured<PLMGameController>([&](PLMGameController& c) {
            c.questionObject = panel;
            c.bonusObject = bonus;
            c.questionLimit = 10;
            auto show = std::make_shared<engine::AnimationClip>();
            show->name = "Show";
            show->SetCurve("", engine::AnimatedProperty::ScaleX, {{0, 0.6f}, {0.2f, 1}});
            c.animationShow = show;
            for (int i = 0; i < 4; ++i) {
                GameObject* button = Labelled(canvas, "Answer" + std::to_string(i));
                button->AddComponent<engine::Image>();
                button->AddComponent<engine::Button>();
                button->AddComponent<engine::Animation>()->playAutomatically = false;
                c.answerObjects.emplace_back(button);
            }
            GameObject* row = Labelled(players, "Player1");
            Pellamor::Player player;
            player.nameText = row->Find("Text")->GetComponent<engine::Text>();
            player.scoreText = Labelled(row, "Score")->Find("Text")->GetComponent<engine::Text>();
            player.livesBar = GameObject::Create("Lives", row)->AddComponent<engine::Image>();
            c.players.push_back(player);
            c.numberOfPlayers = 1;
        });
    }

    // Reads `xml` and starts a game on it, stepping frames until the first question is shown.
    void StartOn(const std::string& xml) {
        quiz->LoadXml(xml);
        quiz->questionLimit = 10;
        quiz->StartGame();
        for (int frame = 0; frame < 10 && !quiz->askingQuestion; ++frame) engine.StepFrames(1, FRAME);
        if (!quiz->askingQuestion) std::abort();
    }
};

void BM_ReadThousandQuestionsAndStart(benchmark::State& state) {
    Stage stage;
    const std::string xml = ListOf(1000);
    for (auto _ : state) {
        stage.StartOn(xml);
        benchmark::DoNotOptimize(stage.quiz->currentQuestion);
    }
    state.SetLabel(std::to_string(xml.size() / 1024) + " KiB of XML");
}

void BM_FrameDuringAQuestion(benchmark::State& state) {
    Stage stage;
    stage.StartOn(ListOf(1000));
    for (auto _ : state) {
        stage.engine.StepFrames(1, FRAME);
        if (!stage.quiz->askingQuestion) std::abort();  // the question outlasts the run
    }
}

}  // namespace

BENCHMARK(BM_ReadThousandQuestionsAndStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDuringAQuestion)->Unit(benchmark::kMicrosecond);
