// The quiz's members of the shared support families (minigames/shared/Support.h): the tag of the
// object whose audio source plays the sounds is "GameController", a duplicate music object
// removes itself, the sound player plays at its first frame with a random pitch, the selection aid
// expects an event system, and the loader can quit the app and restarts the scene it lives in.
#pragma once

#include "minigames/shared/Support.h"

namespace Pellamor {

inline constexpr const char* GAME_CONTROLLER_TAG = "GameController";

class PLMAnimateUI : public minigames::RealTimeIntro {
    ENGINE_COMPONENT(PLMAnimateUI)
};

class PLMAnimateColors : public minigames::ColorCycler {
    ENGINE_COMPONENT(PLMAnimateColors)
};

class PLMGlobalMusic : public minigames::GlobalMusic {
    ENGINE_COMPONENT(PLMGlobalMusic)
    PLMGlobalMusic() : GlobalMusic(/*removesDuplicate=*/true) {}
};

class PLMPlaySound : public minigames::SoundPlayer {
    ENGINE_COMPONENT(PLMPlaySound)
    PLMPlaySound()
        : SoundPlayer({.soundSourceTag = GAME_CONTROLLER_TAG,
                       .playOnStart = true,
                       .playsWhenEnabledAndOnClick = false,
                       .changesPitch = true}) {}
};

class PLMSelectButton : public minigames::SelectionAid {
    ENGINE_COMPONENT(PLMSelectButton)
    PLMSelectButton() : SelectionAid(/*missingEventSystemIsError=*/true) {}
};

class PLMLoadLevel : public minigames::LevelLoader {
    ENGINE_COMPONENT(PLMLoadLevel)
    PLMLoadLevel()
        : LevelLoader({.soundSourceTag = GAME_CONTROLLER_TAG,
                       .restartsActiveScene = false,
                       .offersExit = true}) {}
};

class PLMPause : public minigames::TimeScalePause {
    ENGINE_COMPONENT(PLMPause)
};

namespace Types {
class PLMToggleSound : public minigames::SoundToggle {
    ENGINE_COMPONENT(PLMToggleSound)
    PLMToggleSound() : SoundToggle(GAME_CONTROLLER_TAG) {}
};
}  // namespace Types

}  // namespace Pellamor
