// The pause of the three mini-games, one way for all.
//
// Pausing sets the time scale to 0, so every routine of the game (a swap, a word check, the wait
// before the next level or before the end panel) stands still where it is and goes on when play
// resumes; nothing is ended and nothing has to be started again. With the menu the pause panel
// shows and the controller's per-frame step stops: the controller component is disabled, while
// its object stays active, so its routines live on (a deactivated object would end them). The
// selection of the UI event system is remembered and given back on resume, and resuming sets
// the time scale back to 1.
//
// A decided game does not pause: from the moment its outcome is fixed (the last word or pair
// solved, the quiz's last question or life gone, the time run out) the pause is refused, so the
// short way to the end panel runs as it should. Resuming is always possible.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace minigames {

// The controller's own fields the pause works on.
struct PauseFields {
    bool& isPaused;
    engine::Handle<engine::GameObject>& buttonBeforePause;
    engine::GameObject* pauseCanvas;
    engine::EventSystem* eventSystem;
};

// Pauses `controller`; nothing changes when the game is `decided`.
void PauseGame(engine::Component& controller, const PauseFields& fields, bool showMenu, bool decided);
void ResumeGame(engine::Component& controller, const PauseFields& fields);

}  // namespace minigames
