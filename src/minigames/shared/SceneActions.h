// What every mini-game controller does on its scene beside its game: one-shot sounds on the
// audio source of the object with the sound tag; "Restart" (the controller's own scene again, by
// its name) and "MainMenu" (the lobby scene named by the controller); the keyboard cursor of the
// word and matching games, and the input buttons that act after the end of a game.
#pragma once

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace minigames {

// The object tagged `tag` whose audio source plays a game's sounds; none for an empty tag.
engine::Handle<engine::GameObject> FindSoundSource(const std::string& tag);
// Plays `clip` once on the audio source of `source`, when both are there.
void PlaySound(const engine::Handle<engine::GameObject>& source, const engine::AudioClipRef& clip);

// Loads the scene `controller` lives in again, by its name.
void Restart(const engine::Component& controller);
// Loads the scene named `mainMenuLevelName` (the lobby).
void MainMenu(const std::string& mainMenuLevelName);
// After the end of a game: the confirm input button restarts, the pause input button goes to the
// main menu.
void AnswerInputAfterTheEnd(const engine::Component& controller, const std::string& confirmButton,
                            const std::string& pauseButton, const std::string& mainMenuLevelName);

// Whether the pupil moved the keyboard or pad axes ("Horizontal", "Vertical") this frame.
bool KeysMoved();
// Whether the pupil used the mouse (moved it, pressed its first button) or touched the screen.
bool PointerUsed();
// The keyboard cursor: shown when the keys move, hidden when the pointer is used, and placed on
// the selected UI element when there is one.
void MoveCursor(engine::GameObject* cursor, const engine::EventSystem* eventSystem);

}  // namespace minigames
