// A small word scene for the controller's tests: every element the controller finds by name,
// a model tile with the four clips, the end panels and a sound source, built like the app's
// scene but without its look. The pupil helpers tap tiles through their buttons.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/ui/Layout.h"
#include "minigames/words/RVKGameController.h"
#include "minigames/words/RVKWordLists.h"
#include "support/EngineFixture.h"

namespace testing_support {

inline constexpr const char* WORD_TEST_SCENE = "WordTest";

// What a test may vary about the scene. Build copies these values onto the controller and the word
// list component, so a change made after Load has no effect on the scene already built.
struct WordSceneSetup {
    std::vector<Ruvenka::Types::WordWithHints> entries = {};
    int wordsPerLevel = 5;
    float time = 100;
    float timeBonusPerLevel = 5;
    bool randomizeList = false;
    bool showHintAtStart = false;
    bool startPanel = false;
    // Set: the scene carries the plain word list instead of the list with hints.
    std::optional<std::vector<std::string>> plainWords = std::nullopt;
};

// Gives each word neither a text hint nor an image hint, for tests that care only about the words
// themselves.
inline std::vector<Ruvenka::Types::WordWithHints> Entries(const std::vector<std::string>& words) {
    std::vector<Ruvenka::Types::WordWithHints> out;
    for (const auto& w : words) out.push_back({w, std::nullopt, nullptr});
    return out;
}

class WordSceneTest : public EngineTest {
protected:
    // Settings are wiped on both sides of a test, so values stored by an earlier test cannot leak
    // in and none are left for the next.
    WordSceneTest() { engine::Settings::DeleteAll(); }
    ~WordSceneTest() override { engine::Settings::DeleteAll(); }

    static constexpr float SPAWN_SECONDS = 0.25f;

    // Builds the scene and steps its first frame, where the controller lays out the first word.
    void Load(WordSceneSetup setup) {
        // Has to be stored before the scene loads, because Build reads it from the callback
        // registered below.
        _setup = std::move(setup);
        engine.Scenes().SetBuildList({
            {std::string("Scenes/") + WORD_TEST_SCENE + ".scene", [this](engine::Scene& s) { Build(s); }},
            {"Scenes/QM_StartMenu.scene", [](engine::Scene& s) { s.CreateRoot("Lobby"); }},
        });
        engine.Scenes().LoadSceneNow(WORD_TEST_SCENE);
        controller = FindController();
        Frames(1);
    }

    // Looks in whichever scene is active now. Null means no active scene, no GameController
    // object, or no controller on it, as in the menu scene.
    static Ruvenka::RVKGameController* FindController() {
        engine::Scene* scene = engine::Engine::Current().Scenes().GetActiveScene();
        engine::GameObject* go = scene ? scene->Find("GameController") : nullptr;
        return go ? go->GetComponent<Ruvenka::RVKGameController>() : nullptr;
    }

    engine::GameObject* Find(const std::string& path) const {
        return engine::Engine::Current().Scenes().GetActiveScene()->Find(path);
    }
    std::string TextAt(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* label = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing element or label yields text that names the path, so a failed comparison says
        // what was not found instead of crashing.
        return label ? label->text : "<missing " + path + ">";
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }

    // The order matters: SolveShownWord treats the tile at index i as the place for piece i.
    std::vector<engine::GameObject*> Tiles() const { return controller->ShownTiles(); }
    static std::string Label(engine::GameObject* tile) {
        return tile->Find("Text")->GetComponent<engine::Text>()->text;
    }
    static bool Tap(engine::GameObject* tile) { return tile->GetComponent<engine::Button>()->Click(); }
    // Only the first tile's button is looked at and stands for the whole row. An empty row counts
    // as not ready.
    bool TilesReady() const {
        std::vector<engine::GameObject*> tiles = Tiles();
        return !tiles.empty() && tiles.front()->GetComponent<engine::Button>()->interactable;
    }
    // Steps frames until `done` holds; false when it did not within `limit` frames.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. With
        // a limit of 600 it is tested up to 601 times, the last time after the final frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Swaps `a` and `b` by two taps and waits for the swap to end.
    void Swap(engine::GameObject* a, engine::GameObject* b) {
        Tap(a);
        Tap(b);
        // A timeout is recorded as a failure but returns only from Swap, so the caller carries on
        // with its next step.
        ASSERT_TRUE(FramesUntil([this] { return !controller->isSwapping; }));
    }

    // Puts the tiles of the word on show in order, one swap per misplaced tile.
    void SolveShownWord() {
        // A selection sort by label. With pieces C, A, T shown as T, C, A, the first pass swaps T
        // and C to give C, T, A, and the second swaps T and A to give C, A, T: two swaps for three
        // tiles.
        std::vector<std::string> pieces = controller->PiecesInPlay();
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Fetched again on each pass, since the swap made in the previous pass changes which
            // tile stands at which index.
            std::vector<engine::GameObject*> tiles = Tiles();
            ASSERT_EQ(tiles.size(), pieces.size());
            if (Label(tiles[i]) == pieces[i]) continue;
            // The search starts behind i, so tiles already placed are not moved again. Labels are
            // compared, not tiles, so with repeated letters the first match will do.
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                if (Label(tiles[j]) != pieces[i]) continue;
                Swap(tiles[i], tiles[j]);
                break;
            }
        }
    }

    struct Played {
        std::string entry;
        int level;
        bool operator==(const Played&) const = default;
    };
    // Plays until the game ends, solving every word laid out; what was played, in order.
    // `afterSolving` runs as each word is solved, before the next frame.
    std::vector<Played> PlayToTheEnd(int frameLimit = 6000, const std::function<void()>& afterSolving = {}) {
        std::vector<Played> played;
        for (int frame = 0; frame < frameLimit && !controller->isGameOver; ++frame) {
            if (TilesReady() && controller->VisibleText() != controller->currentWord) {
                played.push_back({controller->completeWord, controller->currentLevel});
                SolveShownWord();
                if (afterSolving) afterSolving();
            }
            Frames(1);
        }
        return played;
    }

    // The samples are silence, so the clips built here differ only by name.
    engine::AudioClipRef ClipNamed(const std::string& name) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->samples.assign(22050, 0.0f);  // one second
        return clip;
    }

    // Set by Load and not refreshed when the game changes scenes. After such a change,
    // FindController gives the controller of the active scene, if there is one.
    Ruvenka::RVKGameController* controller = nullptr;

private:
    // Both axes get the same two keys, so a tile keeps its proportions while it scales from one
    // size to the other over the clip's length.
    static std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name, float from,
                                                            float to, float length) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->SetCurve("", engine::AnimatedProperty::ScaleX, {{0, from}, {length, to}});
        clip->SetCurve("", engine::AnimatedProperty::ScaleY, {{0, from}, {length, to}});
        return clip;
    }

    // Unlike the one-argument Label, which reads a tile's text, this overload creates a child
    // object and returns its new text component.
    static engine::Text* Label(engine::GameObject* parent, const std::string& name) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
    }

    // The two score lines sit one level deeper than the title, under ScoreTexts, so their paths
    // need that extra step.
    static void EndPanel(engine::GameObject* canvas, const std::string& name) {
        engine::GameObject* panel = engine::GameObject::Create(name, canvas);
        Label(panel, "TextTitle");
        engine::GameObject* lines = engine::GameObject::Create("ScoreTexts", panel);
        Label(lines, "TextScore");
        Label(lines, "TextHighScore");
    }

    void Build(engine::Scene& scene) {
        scene.CreateRoot("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Label(canvas, "ScoreText");
        Label(canvas, "LevelText");
        engine::GameObject* timer = engine::GameObject::Create("TimerIcon", canvas);
        timer->AddComponent<engine::Image>();
        engine::GameObject::Create("Bar", timer)->AddComponent<engine::Image>();
        Label(timer, "Text");
        Label(canvas, "TimeBonusText");
        Label(canvas, "TextHint");
        engine::GameObject::Create("Cursor", canvas)->AddComponent<engine::Image>();
        engine::GameObject* hint = engine::GameObject::Create("ButtonHint", canvas);
        hint->AddComponent<engine::Image>();
        hint->AddComponent<engine::Button>();
        Label(hint, "Text");

        engine::GameObject* grid = engine::GameObject::Create("LettersGrid", canvas);
        // At 100 units a cell, the 600 unit width has room for six tiles in a row before any
        // spacing.
        grid->Rect().sizeDelta = {600, 600};
        grid->AddConfigured<engine::GridLayoutGroup>([](engine::GridLayoutGroup& g) {
            g.cellSize = {100, 100};
        });
        engine::GameObject* letter = engine::GameObject::Create("Letter", grid);
        letter->AddComponent<engine::Image>();
        // The tile starts out not clickable, which is what TilesReady relies on to tell a row
        // still being laid out from one ready for taps.
        letter->AddConfigured<engine::Button>([](engine::Button& b) { b.interactable = false; });
        letter->AddConfigured<engine::Animation>([](engine::Animation& a) {
            auto spawn = ScaleClip("LetterSpawn", 0, 1, SPAWN_SECONDS);
            a.clip = spawn;
            a.AddClip(spawn, "LetterSpawn");
            // LetterSelect ends at scale 1.2, where LetterIdle begins, so a tile that is selected
            // and then released returns to 1 without a jump.
            a.AddClip(ScaleClip("LetterSelect", 1, 1.2f, 0.1f), "LetterSelect");
            a.AddClip(ScaleClip("LetterIdle", 1.2f, 1, 0.1f), "LetterIdle");
            a.AddClip(ScaleClip("LetterCorrect", 1, 1.1f, 0.1f), "LetterCorrect");
        });
        Label(letter, "Text");

        EndPanel(canvas, "GameOver");
        EndPanel(canvas, "Victory");
        engine::GameObject* pause = engine::GameObject::Create("PausePanel", canvas);
        engine::GameObject* start = engine::GameObject::Create("StartPanel", canvas);

        engine::GameObject* sound = scene.CreateRoot("Sound");
        sound->SetTag("Sound");
        sound->AddComponent<engine::AudioSource>();

        // Created after the canvas and its panels, because the setup below looks up GameOver and
        // Victory by name and hands over the pause and start panels.
        engine::GameObject* go = scene.CreateRoot("GameController");
        go->AddConfigured<Ruvenka::RVKGameController>([&](Ruvenka::RVKGameController& c) {
            c.wordsPerLevel = _setup.wordsPerLevel;
            c.time = _setup.time;
            c.timeBonusPerLevel = _setup.timeBonusPerLevel;
            c.randomizeList = _setup.randomizeList;
            c.gameOverCanvas = canvas->Find("GameOver");
            c.victoryCanvas = canvas->Find("Victory");
            c.pauseCanvas = pause;
            // The StartPanel object exists in either case; without this assignment the controller
            // is simply not given it.
            if (_setup.startPanel) c.startCanvas = start;
            c.soundSelect = ClipNamed("select");
            c.soundSwap = ClipNamed("swap");
            c.soundCorrect = ClipNamed("correct");
        });
        // Exactly one kind of word list goes on the controller's object. With plainWords set,
        // entries and showHintAtStart are ignored.
        if (_setup.plainWords) {
            go->AddConfigured<Ruvenka::RVKWords>(
                [&](Ruvenka::RVKWords& list) { list.words = *_setup.plainWords; });
        } else {
            go->AddConfigured<Ruvenka::RVKWordsWithHints>([&](Ruvenka::RVKWordsWithHints& list) {
                list.showHintAtStart = _setup.showHintAtStart;
                *list.wordsWithHints = _setup.entries;
            });
        }
    }

    // Build copies from it and moves nothing out, so loading the scene again within a test gives
    // the same words and values.
    WordSceneSetup _setup;
};

}  // namespace testing_support
