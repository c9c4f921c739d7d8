// Ground for the game view tests: a small game with one timer and one hint ("LampHint") whose
// results a test sets, the concrete view that creates it, end-of-game menus, and a fixture that
// builds a puzzle scene: menus service, the view with its start-data receiver, optional hint
// buttons built as the app builds its own, and the start data handed over as the scene loader
// does.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/AppScenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "frame/GameParams.h"
#include "frame/ParamTable.h"
#include "frame/SceneParams.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/GameView.h"
#include "game/Hint.h"
#include "game/HintButtonUniversal.h"
#include "menus/MenusService.h"
#include "menus/MenusTestSupport.h"
#include "menus/TestMenus.h"
#include "menus/Widgets.h"

namespace testing_support {

class TestHint : public morvik::Hint {
public:
    std::string_view LogicClass() const override { return "LampHint"; }
    bool Run(morvik::Game&) override {
        ++runs;
        return doesSomething;
    }
    bool CanUse(morvik::Game&) override { return canUse; }

    int runs = 0;
    bool doesSomething = true;
    bool canUse = true;
};

class TestGame : public morvik::Game {
public:
    TestGame() {
        timer = std::make_shared<morvik::GameTimer>(0.0f, morvik::TimerType::Increase,
                                                    morvik::TimerUpdateType::Seconds,
                                                    engine::Action<float>());
        RegistrGameModule(timer);
        InitHints();
    }
    void Finish(morvik::GameStateType state, morvik::GameEndReasonType reason) {
        EndGame(state, reason);
    }
    void Lock(bool locked) { LockedTouch(locked); }
    void Destroy() override {
        destroyed = true;
        Game::Destroy();
    }

    std::shared_ptr<morvik::GameTimer> timer;
    TestHint* hint = nullptr;
    bool destroyed = false;

protected:
    void InitHints() override {
        _hints.emplace();
        auto lamp = std::make_unique<TestHint>();
        hint = lamp.get();
        _hints->push_back(std::move(lamp));
    }
};

class TestGameView : public morvik::GameView {
    ENGINE_COMPONENT(TestGameView)

    bool createsGame = true;
    morvik::GameParams received;
    int initCalls = 0;

    TestGame* Game() const { return static_cast<TestGame*>(_game.get()); }

    void InitWithLevelNumber(const morvik::GameParams& gameParams) override {
        ++initCalls;
        received = gameParams;
        if (createsGame) _game = std::make_shared<TestGame>();
    }
};

class WinMenu : public JournalMenu {
    ENGINE_COMPONENT(WinMenu)
};
class LoseMenu : public JournalMenu {
    ENGINE_COMPONENT(LoseMenu)
};
// The in-game menu stays open over the board, so it hides nothing when it shows.
class GameMenu : public JournalMenu {
    ENGINE_COMPONENT(GameMenu)
};

class GameSceneTest : public MenusTest {
protected:
    GameSceneTest() {
        MenuJournal::Entries().clear();
        RegisterMenu<GameMenu>(false);
        RegisterMenu<PauseMenu>(false);
        RegisterMenu<WinMenu>(false);
        RegisterMenu<LoseMenu>(false);
    }

    void StartMenus() {
        using morvik::menus::MenuPrefab;
        auto data = std::make_shared<morvik::menus::MenusData>();
        data->_menusPrefabs = {MenuPrefab::Of<GameMenu>(), MenuPrefab::Of<PauseMenu>(),
                               MenuPrefab::Of<WinMenu>(), MenuPrefab::Of<LoseMenu>()};
        menus =
            Make("MenusService")
                ->AddConfigured<morvik::menus::MenusService>([&](morvik::menus::MenusService& s) {
                    s._menusParent = canvas;
                    s._menusData = data;
                });
    }

    // The view with its start-data receiver and canvas group; `configure` sets its fields.
    template <typename Configure>
    TestGameView* MakeView(Configure&& configure) {
        viewObject = Make("GameView", canvas);
        sceneParams = viewObject->AddComponent<morvik::SceneParams>();
        viewGroup = viewObject->AddComponent<engine::CanvasGroup>();
        view = viewObject->AddConfigured<TestGameView>(std::forward<Configure>(configure));
        return view;
    }
    TestGameView* MakeView() {
        return MakeView([](TestGameView&) {});
    }

    // Hands the view its start data as the scene loader does.
    void Deliver(const morvik::GameParams& params = morvik::GameParams(1, nullptr)) {
        auto table = std::make_shared<morvik::ParamTable>();
        table->Set("gameParams", params);
        sceneParams->SetData(table);
    }

    // The app's hint button under `parent`; `hintSo` set makes it a hand-placed one, given its
    // hint before it wakes as a designer would.
    morvik::HintButtonUniversal* MakeHintButton(engine::GameObject* parent,
                                                std::shared_ptr<morvik::HintSO> hintSo = nullptr) {
        engine::AwakeScope scope;
        morvik::HintButtonUniversal* button = ceria::app::MakeHintButtonModel(parent);
        button->_hintSo = std::move(hintSo);
        return button;
    }

    // A hint of the test game's kind: counted by the "hint" resource.
    std::shared_ptr<morvik::HintSO> Lamp(morvik::HintPriceType priceType, int price = 10,
                                         int countInOneGame = 3) {
        auto hint = std::make_shared<morvik::HintSO>();
        hint->ResourceId = "hint";
        hint->Icon = hintSprite;
        hint->Price = price;
        hint->CountInOneGame = countInOneGame;
        hint->LogicClass = "LampHint";
        hint->PriceType = priceType;
        return hint;
    }

    morvik::menus::MenusService* menus = nullptr;
    engine::GameObject* viewObject = nullptr;
    morvik::SceneParams* sceneParams = nullptr;
    engine::CanvasGroup* viewGroup = nullptr;
    TestGameView* view = nullptr;
};

}  // namespace testing_support
