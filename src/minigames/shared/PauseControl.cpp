#include "minigames/shared/PauseControl.h"

#include "engine/core/Time.h"
#include "engine/speech/SpeakButton.h"

namespace minigames {

void PauseGame(engine::Component& controller, const PauseFields& fields, bool showMenu, bool decided) {
    if (decided) return;
    fields.isPaused = true;
    engine::Time::SetTimeScale(0);
    // A paused game is quiet: what was being read would run on over the pause panel.
    engine::speech::StopVoice();
    fields.buttonBeforePause =
        fields.eventSystem ? fields.eventSystem->CurrentSelectedGameObject() : nullptr;
    if (showMenu) {
        if (fields.pauseCanvas) fields.pauseCanvas->SetActive(true);
        controller.SetEnabled(false);
    }
}

void ResumeGame(engine::Component& controller, const PauseFields& fields) {
    fields.isPaused = false;
    engine::Time::SetTimeScale(1);
    if (fields.pauseCanvas) fields.pauseCanvas->SetActive(false);
    controller.SetEnabled(true);
    if (fields.eventSystem) fields.eventSystem->SetSelectedGameObject(fields.buttonBeforePause.Get());
}

}  // namespace minigames
