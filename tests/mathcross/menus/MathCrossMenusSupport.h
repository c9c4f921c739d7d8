// Ground for the math-cross menu tests: services (frame driver, resources, level progress, ads
// over a stub network), the app's build list (index 2 the math-cross menu, 3 the game, 4 and
// "QM_StartMenu" the lobby, "Loader" the fade scene, here empty), a menu service offering the
// math-cross menus and the message pop-up, and the app's own blueprints for them, so that a test
// sees the menus a pupil sees. A test that needs a variation the app lacks takes the app's
// blueprint and changes a field of the built menu (AdjustBlueprint).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SharedMenus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "frame/GameParams.h"
#include "frame/SceneLoader.h"
#include "frame/SceneTargets.h"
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

class MathCrossMenusTest : public testing_support::MenusTest {
protected:
    MathCrossMenusTest() {
        SceneLoader::sceneToLoad1->clear();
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
        ceria::app::RegisterMenuBlueprints();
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

    // One long frame: the app's menus fade and grow in over a fraction of a second, so after it
    // every show and hide has played to its end and each element stands where it rests.
    void Settle() { Frames(1, 1.0f); }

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

    // Replaces T's blueprint with the app's followed by `adjust` on the built menu, before any of
    // its components wakes; a later call starts again from the app's blueprint.
    template <typename T, typename Adjust>
    void AdjustBlueprint(Adjust adjust) {
        ceria::app::RegisterMenuBlueprints();
        const menus::MenuBlueprints::Builder* found = menus::MenuBlueprints::Find(T::StaticTypeName());
        ASSERT_NE(found, nullptr);
        menus::MenuBlueprints::Register<T>(
            [app = *found, adjust](engine::GameObject* parent) -> menus::BaseMenu* {
                T* menu = static_cast<T*>(app(parent));
                adjust(*menu);
                return menu;
            });
    }

    LevelsProgressService* progress = nullptr;
    menus::MenusService* service = nullptr;
    std::vector<std::string> shown;
};

}  // namespace morvik::mathcross::test_support
