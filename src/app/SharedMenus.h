// Menus that more than one scene offers: the message pop-up and the settings with the sound,
// music and vibration switches; and the small pieces the scene builders share (a close button,
// the coin counter).
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "menus/MenusService.h"

namespace ceria::app {

// Registers the blueprints of every menu of the app with the current engine, by menu class name;
// a second call replaces them with the same builders.
void RegisterMenuBlueprints();

void RegisterSharedMenus();
void RegisterMathCrossMenuSceneMenus();
void RegisterMathCrossGameSceneMenus();

// A button that hides the menu it sits in, labelled `label`.
engine::Button* MakeCloseButton(engine::GameObject* parent, engine::Vec2 position,
                                const std::string& label = "Tutup");
// The scene's menu service on `canvas`, with a "Menus" element above everything built so far that
// holds the menus it creates: `startMenu` first, then the scene's other menus.
void AddMenusService(engine::GameObject* canvas, morvik::menus::MenuPrefab startMenu,
                     std::vector<morvik::menus::MenuPrefab> menus);
// The coin icon and the player's coin count, kept up to date.
engine::GameObject* MakeCoinCounter(engine::GameObject* parent, engine::Vec2 position);

}  // namespace ceria::app
