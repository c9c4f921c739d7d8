// The start menu of the math-cross menu scene: play a new game of a chosen difficulty, continue
// the saved game, or go back to the lobby.
//
// The puzzle always plays level 1, whose progress record holds the one saved game. Continue is
// offered only while that record is Started (a saved, unfinished game); it launches level 1 with
// difficulty Unknown, which continues the saved game. Play opens the difficulty pop-up at the
// anchor's world position; a chosen difficulty drops the saved game and launches level 1 with
// {"difficult": the difficulty}. Back loads the lobby scene by name as the single scene, without
// the loader's fade. At its first frame the menu also makes sure the daily spin counter exists
// for today.
//
// Designer fields: `_playBtn`, `_continueBtn`, `_backBtn` (UI buttons) and
// `_selectDifficultMenuPosition` (the scene anchor of the pop-up). Injected: the level progress.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "mathcross/model/LevelDifficult.h"
#include "menus/MenusService.h"
#include "services/LevelsProgressService.h"

namespace morvik::mathcross {

class MainMenu : public menus::BaseMenu, public IInjectFields {
    ENGINE_COMPONENT(MainMenu)

    engine::Handle<engine::Button> _playBtn;                          // designer-set
    engine::Handle<engine::Button> _continueBtn;                      // designer-set
    engine::Handle<engine::Button> _backBtn;                          // designer-set
    engine::Handle<engine::GameObject> _selectDifficultMenuPosition;  // designer-set

    MainMenu() { _needHideOtherMenus = true; }

    // A new game of `difficult`: the saved game is dropped first.
    void PlayNew(LevelDifficult difficult);
    // Launches the level with {"difficult": difficult}, first clearing its progress when
    // `withReset` is set.
    void Play(LevelDifficult difficult, bool withReset);

    void Start() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_levelsProgressService); }

private:
    void OnClickContinue();
    void OnClickPlay();
    void OnClickBack();

    InjectField<LevelsProgressService> _levelsProgressService;
    int32_t _level = 1;
};

}  // namespace morvik::mathcross
