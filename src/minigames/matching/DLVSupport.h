// The matching game's members of the shared support families (minigames/shared/Support.h): the
// object whose audio source plays the sounds is tagged "Sound", a duplicate music object removes
// itself as the quiz's does, the selection aid quietly does nothing in a scene without an event
// system, and the loader, which cannot quit the app, restarts the active scene by its name.
#pragma once

#include "minigames/shared/Support.h"

namespace Dolvane {

inline constexpr const char* SOUND_TAG = "Sound";

class DLVGlobalMusic : public minigames::GlobalMusic {
    ENGINE_COMPONENT(DLVGlobalMusic)
    DLVGlobalMusic() : GlobalMusic(/*removesDuplicate=*/true) {}
};

class DLVSelectButton : public minigames::SelectionAid {
    ENGINE_COMPONENT(DLVSelectButton)
    DLVSelectButton() : SelectionAid(/*missingEventSystemIsError=*/false) {}
};

class DLVLoadLevel : public minigames::LevelLoader {
    ENGINE_COMPONENT(DLVLoadLevel)
    DLVLoadLevel()
        : LevelLoader({.soundSourceTag = SOUND_TAG, .restartsActiveScene = true, .offersExit = false}) {}
};

namespace Types {
class DLVToggleSound : public minigames::SoundToggle {
    ENGINE_COMPONENT(DLVToggleSound)
    DLVToggleSound() : SoundToggle(SOUND_TAG) {}
};
}  // namespace Types

}  // namespace Dolvane
