// The word game's members of the shared support families (minigames/shared/Support.h): the
// sounds play on the audio source of the object tagged "Sound", the sound player plays when enabled and on its button's press
// without touching the pitch, the selection aid does nothing in a scene without an event system,
// and the loader has no exit and restarts the active scene.
#pragma once

#include "minigames/shared/Support.h"

namespace Ruvenka {

inline constexpr const char* SOUND_TAG = "Sound";

// A music object created while another survives from an earlier scene removes itself, as the
// quiz's does: otherwise every "Main Lagi" would leave one more player behind, each adding its
// music to the others.
class RVKGlobalMusic : public minigames::GlobalMusic {
    ENGINE_COMPONENT(RVKGlobalMusic)
    RVKGlobalMusic() : GlobalMusic(/*removesDuplicate=*/true) {}
};

class RVKPlaySound : public minigames::SoundPlayer {
    ENGINE_COMPONENT(RVKPlaySound)
    RVKPlaySound()
        : SoundPlayer({.soundSourceTag = SOUND_TAG,
                       .playOnStart = false,
                       .playsWhenEnabledAndOnClick = true,
                       .changesPitch = false}) {}
};

class RVKSelectButton : public minigames::SelectionAid {
    ENGINE_COMPONENT(RVKSelectButton)
    RVKSelectButton() : SelectionAid(/*missingEventSystemIsError=*/false) {}
};

class RVKLoadLevel : public minigames::LevelLoader {
    ENGINE_COMPONENT(RVKLoadLevel)
    RVKLoadLevel()
        : LevelLoader({.soundSourceTag = SOUND_TAG,
                       .restartsActiveScene = true,
                       .offersExit = false}) {}
};

namespace Types {
class RVKToggleSound : public minigames::SoundToggle {
    ENGINE_COMPONENT(RVKToggleSound)
    RVKToggleSound() : SoundToggle(SOUND_TAG) {}
};
}  // namespace Types

}  // namespace Ruvenka
