/*
 * Wires the start-menu buttons and turns their clicks into a level launch or a scene change. Both
 * ways of playing end in Play: continuing calls it directly, while a new game first goes through
 * the difficulty pop-up, which gets PlayNew as its callback. The saved progress decides whether
 * Continue is shown and is reset on the way to a new game.
 */
#include "mathcross/menus/MainMenu.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "frame/GameLauncher.h"
#include "frame/ParamTable.h"
#include "frame/SceneTargets.h"
#include "mathcross/menus/SelectDifficultMenu.h"
#include "menus/Spin.h"

namespace morvik::mathcross {

using engine::Action;

void MainMenu::Start() {
    // Binding comes first because the test below reads the injected progress service; with that
    // field empty, Continue is hidden.
    InjectService::BindFields(this);
    menus::SpinController::Instance();
    if (engine::Button* continueBtn = _continueBtn.Get()) {
        const bool saved = _levelsProgressService && _levelsProgressService->IsExistProgress(
                                                         _level, LevelProgressType::Started);
        continueBtn->Owner()->SetActive(saved);
    }
    AddedListenerToButton(_continueBtn.Get(), Action<>::Bind(this, &MainMenu::OnClickContinue));
    AddedListenerToButton(_playBtn.Get(), Action<>::Bind(this, &MainMenu::OnClickPlay));
    AddedListenerToButton(_backBtn.Get(), Action<>::Bind(this, &MainMenu::OnClickBack));
}

void MainMenu::OnClickContinue() {
    Play(LevelDifficult::Unknown, false);
}

void MainMenu::OnClickPlay() {
    auto data = std::make_shared<ParamTable>();
    // Without an anchor no "position" is sent: the pop-up logs an error and is not moved, but it
    // still gets the callback.
    if (engine::GameObject* anchor = _selectDifficultMenuPosition.Get())
        data->Set("position", anchor->Rect().Position());
    data->Set("callback", Action<LevelDifficult>::Bind(this, &MainMenu::PlayNew));
    menus::MenusService::Show<SelectDifficultMenu>(data);
}

void MainMenu::PlayNew(LevelDifficult difficult) {
    Play(difficult, true);
}

void MainMenu::Play(LevelDifficult difficult, bool withReset) {
    // The reset has to precede the launch, or the new game would start with the old progress still
    // recorded.
    if (withReset && _levelsProgressService) _levelsProgressService->ResetProgress(_level);
    auto customData = std::make_shared<ParamTable>();
    customData->Set("difficult", difficult);
    GameLauncher::PlayLevel(_level, OrderAssetType::Levels, customData);
}

void MainMenu::OnClickBack() {
    engine::Engine::Current().Scenes().LoadScene(SceneTargets::Current().LobbySceneName,
                                                engine::LoadSceneMode::Single);
}

}  // namespace morvik::mathcross
