// Ground for the math-cross menu tests: services (frame driver, resources, level progress, ads
// over a stub network), the app's build list (index 2 the math-cross menu, 3 the game, 4 and
// "QM_StartMenu" the lobby, "Loader" the fade scene, here empty), a menu service offering the
// math-cross menus and the message pop-up, and blueprints for them built as a scene builder
// would: buttons with images, labels, and the difficulty buttons bound to their pop-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "frame/SceneTargets.h"
#include "frame/GameParams.h"
#include "frame/SceneLoader.h"
#include "mathcross/menus/DifficultBtn.h"
#include "mathcross/menus/MainMenu.h"
#include "mathcross/menus/SelectDifficultMenu.h"
#include "mathcross/menus/WinMenu.h"
#include "menus/MenusService.h"
#include "menus/MenusTestSupport.h"
#include "menus/Spin.h"
#include "menus/TextMessageMenu.h"
#include "menus/TextTimer.h"
#include "menus/Widgets.h"
#include "services/LevelsProgressService.h"

namespace morvik::mathcross::test_support {

inline constexpr LevelDifficult DIFFICULTIES[] = {LevelDifficult::Senang, LevelDifficult::Sederhana,
                                                  LevelDifficult::Susah, LevelDifficult::Pakar};

inline engine::Button* MakeButton(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->Rect().sizeDelta = {300, 120};
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
}

inline menus::TextWithIcon* MakeTextWithIcon(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* icon = engine::GameObject::Create("Icon", object)->AddComponent<engine::Image>();
    auto* text = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
    return object->AddConfigured<menus::TextWithIcon>([&](menus::TextWithIcon& t) {
        t._icon = icon;
        t._text = text;
    });
}

class MathCrossMenusTest : public testing_support::MenusTest {
protected:
    MathCrossMenusTest() {
        SceneLoader::sceneToLoad1.clear();
        engine.Scenes().SetBuildList({{"Scenes/Start.scene", {}},
                                      {"Scenes/Loader.scene", {}},
                                      {"Scenes/MathCrossMenu.scene", {}},
                                      {"Scenes/MathCrossGame.scene", {}},
                                      {"Scenes/QM_StartMenu.scene", {}}});
        SceneTargets::Set({.FirstSceneIndex = 4,
                           .GameSceneIndex = 3,
                           .MathCrossMenuSceneIndex = 2,
                           .LobbySceneName = "QM_StartMenu"});
        progress = MakeService<LevelsProgressService>("LevelsProgressService");
        StartService(progress);
        StartResources(0);
        StartAds();
        RegisterBlueprints();
    }

    // The menu service of the scene, showing `startMenu` at its first frame when given.
    void StartMenus(const menus::MenuPrefab& startMenu = {}) {
        using menus::MenuPrefab;
        auto data = std::make_shared<menus::MenusData>();
        data->_startMenu = startMenu;
        data->_menusPrefabs = {MenuPrefab::Of<MainMenu>(), MenuPrefab::Of<SelectDifficultMenu>(),
                               MenuPrefab::Of<WinMenu>(), MenuPrefab::Of<menus::TextMessageMenu>()};
        service = Make("MenusService")->AddConfigured<menus::MenusService>([&](auto& s) {
            s._menusParent = canvas;
            s._menusData = data;
        });
        service->OnShowMenu +=
            [this](menus::BaseMenu* menu) { shown.push_back(std::string(menu->TypeName())); };
        Frames(2);
    }

    template <typename T>
    T* Created() const {
        return static_cast<T*>(menus::MenusService::GetCreated(T::StaticTypeName()));
    }

    // The level the last launch asked for, or nullptr when nothing was launched.
    const GameParams* Launched() const {
        if (SceneLoader::sceneToLoad1 != "MathCrossGame" || !SceneLoader::PendingData())
            return nullptr;
        return SceneLoader::PendingData()->Find<GameParams>("gameParams");
    }
    static LevelDifficult LaunchedDifficult(const GameParams& params) {
        return params.CustomData ? params.CustomData->GetOr("difficult", LevelDifficult::Unknown)
                                 : LevelDifficult::Unknown;
    }

    engine::GameObject* anchor = nullptr;
    int32_t claimX = 5;  // the win menu blueprint's multiplier
    LevelsProgressService* progress = nullptr;
    menus::MenusService* service = nullptr;
    std::vector<std::string> shown;

private:
    void RegisterBlueprints() {
        anchor = Make("PopupAnchor", canvas);
        anchor->Rect().anchoredPosition = {120, -340};
        menus::MenuBlueprints::Register<MainMenu>([this](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("MainMenu", parent);
            auto* play = MakeButton("Play", root);
            auto* resume = MakeButton("Continue", root);
            auto* back = MakeButton("Back", root);
            return root->AddConfigured<MainMenu>([&](MainMenu& m) {
                m._playBtn = play;
                m._continueBtn = resume;
                m._backBtn = back;
                m._selectDifficultMenuPosition = anchor;
            });
        });
        menus::MenuBlueprints::Register<SelectDifficultMenu>([](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("SelectDifficultMenu", parent);
            engine::GameObject* popup = engine::GameObject::Create("Popup", root);
            auto* menu = root->AddConfigured<SelectDifficultMenu>(
                [&](SelectDifficultMenu& m) { m._popup = popup; });
            for (LevelDifficult difficult : DIFFICULTIES) {
                engine::Button* button = MakeButton(ToString(difficult), popup);
                button->Owner()->AddConfigured<DifficultBtn>([&](DifficultBtn& b) {
                    b._difficult = difficult;
                    b._onClick += engine::Action<LevelDifficult>::Bind(
                        menu, &SelectDifficultMenu::OnClickDifficultBtn);
                });
            }
            return menu;
        });
        menus::MenuBlueprints::Register<WinMenu>([this](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("WinMenu", parent);
            auto* difficult = engine::GameObject::Create("Difficult", root);
            auto* difficultText = difficult->AddComponent<engine::Text>();
            difficultText->text = "Senang";
            engine::GameObject* timer = engine::GameObject::Create("Timer", root);
            timer->AddComponent<engine::Text>();
            auto* timerText = timer->AddComponent<menus::TextTimer>();
            auto* coins = MakeTextWithIcon("Coins", root);
            auto* claim = MakeTextWithIcon("ClaimLabel", root);
            auto* claimX3 = MakeButton("ClaimX", root);
            auto* claimPlain = MakeButton("Claim", root);
            return root->AddConfigured<WinMenu>([&](WinMenu& m) {
                m._difficultText = difficultText;
                m._timerText = timerText;
                m._coinsText = coins;
                m._claimText = claim;
                m._claimX3Btn = claimX3;
                m._claimBtn = claimPlain;
                m._claimX = claimX;
            });
        });
        // The message opens over the current menu, as the app's blueprint has it.
        menus::MenuBlueprints::Register<menus::TextMessageMenu>([](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("TextMessageMenu", parent);
            auto* text = engine::GameObject::Create("Text", root)->AddComponent<engine::Text>();
            return root->AddConfigured<menus::TextMessageMenu>([&](menus::TextMessageMenu& m) {
                m._text = text;
                m._needHideOtherMenus = false;
            });
        });
    }
};

}  // namespace morvik::mathcross::test_support
