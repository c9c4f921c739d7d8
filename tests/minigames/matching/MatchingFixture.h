// A small matching scene for the controller's tests: an event system, the two columns with grid
// layouts, a model button with its children and pair states, the labels and timer the
// controller finds by name, the three panels and a sound source. The scene "QM_Test" is built
// through the build list, so the controller sees a running scene with a name; "QM_StartMenu"
// stands in for the lobby.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/io/Settings.h"
#include "engine/ui/Layout.h"
#include "minigames/matching/DLVGameController.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A test calls Load first: the object pointers below are null until Build has run, and they point
// into the scene it filled. Loading the scene again runs Build again and sets them anew, so a
// button or group pointer that a test saved before a reload must not be used after it.
class MatchingTest : public EngineTest {
public:
    static std::string LabelOf(const engine::GameObject* button, const char* child = "Text") {
        return button->Find(child)->GetComponent<engine::Text>()->text;
    }
    // Reads the sprite's name, not its path: Picture("bulatan") has the path
    // "pictures/bulatan.svg", and the tests count on getting "bulatan" back, since they look for a
    // partner label with that text.
    static std::string PictureOf(const engine::GameObject* button) {
        return button->Find("Image")->GetComponent<engine::Image>()->sprite->Name();
    }

protected:
    using Configure = std::function<void(Dolvane::DLVGameController&)>;

    MatchingTest() { engine::Settings::DeleteAll(); }
    ~MatchingTest() override { engine::Settings::DeleteAll(); }

    // Builds and loads the test scene with the controller configured by `configure`; the
    // controller's first frame runs in the first frame stepped afterwards.
    // `addBeside` adds components next to the controller, on its object, after it.
    void Load(Configure configure, std::function<void(engine::GameObject&)> addBeside = {}) {
        // Both callbacks are kept as members because Build runs inside the scene load, and would
        // run again if the scene were reloaded. Whatever they capture by reference has to live as
        // long as that can happen.
        configureController = std::move(configure);
        addBesideController = std::move(addBeside);
        engine.Scenes().SetBuildList({{"Scenes/QM_Test.scene", [this](engine::Scene& s) { Build(s); }},
                                      {"Scenes/QM_StartMenu.scene", [](engine::Scene& s) {
                                           s.CreateRoot("Lobby");
                                       }}});
        engine.Scenes().LoadSceneNow("QM_Test");
        // This frame lets the controller set up its level, so that tests find the columns filled
        // as soon as Load returns.
        Frames(1);
    }

    static std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
        return std::make_shared<engine::Sprite>(engine::Sprite{"pictures/" + name + ".svg", {200, 200}});
    }
    // Returns a shared list, so a test that keeps its own pointer can check later whether the
    // controller works on that very array or on another one.
    static Dolvane::SpritePairs Pictures(const std::vector<std::string>& names) {
        auto list = std::make_shared<std::vector<Dolvane::SpriteRef>>();
        for (const auto& name : names) list->push_back(Picture(name));
        return list;
    }
    static Dolvane::TextPairs Texts(std::vector<Dolvane::Types::PairTextText> pairs) {
        return std::make_shared<std::vector<Dolvane::Types::PairTextText>>(std::move(pairs));
    }

    // The active buttons of a column, top to bottom.
    std::vector<engine::GameObject*> Column(bool first) const {
        // The result is a snapshot: buttons shown or hidden later do not change it, so call again
        // after a tap that may alter the column.
        std::vector<engine::GameObject*> out;
        engine::GameObject* group = first ? firstGroup : secondGroup;
        for (const auto& child : group->Children())
            if (child->ActiveSelf()) out.push_back(child.get());
        return out;
    }
    // What a pupil sees on a button: its picture's name when the picture shows, else its text.
    static std::string Shown(const engine::GameObject* button) {
        engine::GameObject* image = button->Find("Image");
        return image->ActiveSelf() ? PictureOf(button) : LabelOf(button);
    }
    // Calls the button directly, so neither the cursor's position nor the event system's selection
    // matters here.
    static void Tap(engine::GameObject* button) { button->GetComponent<engine::Button>()->Click(); }
    static std::string StateOf(const engine::GameObject* button) {
        return button->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
    // The second-column button whose shown text is `partner`, not yet matched.
    engine::GameObject* OpenPartner(const std::string& partner) const {
        // Partners may read the same: January and May both have "31 hari". Checking interactable
        // passes over the one already matched and finds the other. The result is null when no open
        // button shows the text.
        for (engine::GameObject* b : Column(false))
            if (Shown(b) == partner && b->GetComponent<engine::Button>()->interactable) return b;
        return nullptr;
    }
    // Matches every pair of the level on screen: `partnerOf` tells what a first-column button's
    // partner reads.
    void MatchLevel(const std::function<std::string(const std::string&)>& partnerOf) {
        // The first column is read once, before any tap, so the loop covers the level as it stood
        // at the call even if the last match brings up another one. OpenPartner reads the second
        // column afresh for each button.
        for (engine::GameObject* b : Column(true)) {
            if (!b->GetComponent<engine::Button>()->interactable) continue;
            engine::GameObject* partner = OpenPartner(partnerOf(Shown(b)));
            // A failed ASSERT leaves this helper but not the test that called it, so the caller's
            // next checks still run and may fail as a result.
            ASSERT_NE(partner, nullptr) << "no partner for " << Shown(b);
            Tap(b);
            Tap(partner);
        }
    }
    // Finds the panel by path, so it works after a reload too. QM_Test must still be loaded:
    // scene() returns null once another scene has replaced it, and this line does not check for
    // that.
    engine::GameObject* Panel(const char* name) { return scene()->Find(std::string("Canvas/") + name); }
    engine::Scene* scene() { return engine.Scenes().GetSceneByName("QM_Test"); }

    Dolvane::DLVGameController* controller = nullptr;
    engine::GameObject* firstGroup = nullptr;
    engine::GameObject* secondGroup = nullptr;
    engine::GameObject* model = nullptr;
    Configure configureController;
    std::function<void(engine::GameObject&)> addBesideController;

private:
    engine::GameObject* Element(engine::GameObject* parent, const char* name, engine::Vec2 size,
                                engine::Vec2 position = {0, 0}) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->Rect().sizeDelta = size;
        go->Rect().anchoredPosition = position;
        return go;
    }
    engine::Text* Label(engine::GameObject* parent, const char* name) {
        return Element(parent, name, {400, 100})->AddComponent<engine::Text>();
    }
    // Both end panels get the same child names, so their labels are told apart by the path through
    // the panel, as in "VictoryPanel/ScoreTexts/TextScore".
    engine::GameObject* EndPanel(engine::GameObject* canvas, const char* name) {
        engine::GameObject* panel = Element(canvas, name, {900, 900});
        panel->AddComponent<engine::Image>();
        Label(panel, "TextTitle");
        engine::GameObject* lines = Element(panel, "ScoreTexts", {800, 300});
        Label(lines, "TextScore");
        Label(lines, "TextHighScore");
        return panel;
    }

    // The order matters: the objects the controller refers to, by field or by name, are made
    // first, and the controller's holder comes last. Anything added to the canvas for the
    // controller to use belongs above that point.
    void Build(engine::Scene& s) {
        s.CreateRoot("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* sound = s.CreateRoot("SoundSource");
        sound->SetTag("Sound");
        sound->AddComponent<engine::AudioSource>();
        engine::GameObject* canvas = s.CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Label(canvas, "ScoreText");
        Label(canvas, "LevelText");
        engine::GameObject* timer = Element(canvas, "TimerIcon", {400, 60});
        Element(timer, "Bar", {400, 60})->AddComponent<engine::Image>()->type = engine::ImageType::Filled;
        Label(timer, "Text");
        Element(canvas, "Cursor", {50, 50})->AddComponent<engine::Image>();
        // Loops over the addresses of the two members, so that the assignment fills the members
        // themselves; comparing the address picks the name and the side. The columns are 450 wide
        // with centres at -250 and 250, which leaves a gap of 50 between them.
        for (auto* column : {&firstGroup, &secondGroup}) {
            *column = Element(canvas, column == &firstGroup ? "FirstGroup" : "SecondGroup",
                              {450, 1400}, {column == &firstGroup ? -250.0f : 250.0f, 0});
            auto* grid = (*column)->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {440, 150};
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 1;
        }
        model = Element(canvas, "PairButton", {440, 150});
        model->AddComponent<engine::Image>();
        model->AddComponent<engine::Button>();
        auto states = std::make_shared<engine::AnimatorController>();
        // The state names come from the controller's constants, so the states and what StateOf
        // reports stay in step with the names the controller uses.
        for (const char* name : {Dolvane::DLVGameController::PAIR_IDLE, Dolvane::DLVGameController::PAIR_SELECT,
                                 Dolvane::DLVGameController::PAIR_CORRECT, Dolvane::DLVGameController::PAIR_WRONG})
            states->states.push_back({name, nullptr, 1});
        model->AddConfigured<engine::Animator>([&](engine::Animator& a) { a.controller = states; });
        // The sprite is named "model", so a button still showing the model's picture would be
        // noticed by that name in PictureOf.
        Element(model, "Image", {200, 140})->AddComponent<engine::Image>()->sprite = Picture("model");
        Label(model, "Text");
        Label(model, "Text2")->Owner()->SetActive(false);
        engine::GameObject* pause = Element(canvas, "PausePanel", {900, 900});
        pause->AddComponent<engine::Image>();
        engine::GameObject* gameOver = EndPanel(canvas, "GameOverPanel");
        engine::GameObject* victory = EndPanel(canvas, "VictoryPanel");

        engine::GameObject* holder = s.CreateRoot("GameController");
        controller = holder->AddConfigured<Dolvane::DLVGameController>([&](Dolvane::DLVGameController& c) {
            c.defaultButton = model;
            c.firstGroup = firstGroup;
            c.secondGroup = secondGroup;
            c.pauseCanvas = pause;
            c.gameOverCanvas = gameOver;
            c.victoryCanvas = victory;
            c.time = 100;
            c.bonusPerLevel = 100;
            c.soundCorrect = engine::SynthesizedSounds::Get("correct");
            // Runs after the defaults above, so a test can replace any of them, for example the
            // time of 100, without giving the others.
            if (configureController) configureController(c);
        });
        // The controller is already on the holder at this point, so the list components come after
        // it in the object's order of components.
        if (addBesideController) addBesideController(*holder);
    }
};

}  // namespace testing_support
