// The support components the three mini-games (quiz, word game, matching game) share: an intro
// animation on real time, a colour cycler, a music object that survives scene changes, a one-shot
// sound player, a selection aid for keyboard and pad, a sound toggle kept in the settings store,
// a delayed scene / web-page loader, and a pause by time scale.
//
// Each family is written once. Where the games differ (default tags, when a sound plays, whether
// a duplicate music object removes itself, whether a missing event system is an error, which
// scene a restart reloads, whether the app may be quit) the difference is a variant handed to the
// family's constructor; each game names its own members as thin subclasses, for example
//
//     class RVKToggleSound : public minigames::SoundToggle {
//         ENGINE_COMPONENT(RVKToggleSound)
//         RVKToggleSound() : SoundToggle("Sound") {}
//     };
//
// The public fields keep the games' plain camelCase names, since builders set them as designer
// fields. Every family is main-thread only and holds other objects through handles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Ui.h"

namespace minigames {

// The settings-store key all three games keep the sound volume under.
inline constexpr const char* SOUND_VOLUME_KEY = "SoundVolume";

// Plays the default clip of its own Animation on real time, so it runs while the game's time
// scale is 0 (a paused start panel still animates in).
class RealTimeIntro : public engine::Component {
    ENGINE_COMPONENT(RealTimeIntro)

public:
    float currentTime = 0;
    float previousTime = 0;
    float deltaTime = 0;
    std::shared_ptr<const engine::AnimationClip> introAnimation;
    engine::Handle<engine::Animation> animationObject;
    float animationTime = 0;
    bool isAnimating = false;
    bool playOnEnabled = true;

    void PlayAnimation();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

// Drives the colour of every graphic on its object through a list of colours.
class ColorCycler : public engine::Component {
    ENGINE_COMPONENT(ColorCycler)

public:
    std::vector<engine::Color> colorList;
    int colorIndex = 0;
    float changeTime = 1;
    float changeTimeCount = 0;
    float changeSpeed = 1;
    bool isPaused = false;
    bool isLooping = true;
    bool randomColor = false;

    void SetColor();
    void Pause(bool value) { isPaused = value; }

    void Start() override;
    void Update() override;
};

// One music player across scenes: marks its object to survive scene loads at its first frame.
// With `removesDuplicate`, an object created while another object with the music tag exists
// destroys itself, so the music from the first scene plays on without restarting.
class GlobalMusic : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(GlobalMusic)

public:
    std::string musicTag = "Music";
    // Never set by any operation; kept because the duplicate check reads it.
    float instanceTime = 0;

    void Awake() override;
    void Start() override;

protected:
    explicit GlobalMusic(bool removesDuplicate) : _removesDuplicate(removesDuplicate) {}

private:
    bool _removesDuplicate;
};

// Plays one sound once on the audio source of the object tagged `soundSourceTag`.
class SoundPlayer : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(SoundPlayer)

public:
    struct Variant {
        std::string soundSourceTag;
        bool playOnStart = true;
        // true: plays when enabled and on its button's press; false: at the first frame.
        bool playsWhenEnabledAndOnClick = false;
        // Sets a random pitch in `pitchRange` on the shared source before playing.
        bool changesPitch = true;
    };

    engine::AudioClipRef sound;
    std::string soundSourceTag;
    bool playOnStart = true;
    // Kept for designers; a button press plays whatever it holds.
    bool playOnClick = true;
    engine::Vec2 pitchRange{0.9f, 1.1f};

    void PlaySound();

    void OnEnable() override;
    void Start() override;

protected:
    explicit SoundPlayer(const Variant& variant);

private:
    bool _whenEnabledAndOnClick;
    bool _changesPitch;
};

// Keyboard and pad navigation: selects `selectedButton` when enabled and, with `forceSelect`,
// whenever nothing is selected; RevertSelection gives the previous selection back.
class SelectionAid : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(SelectionAid)

public:
    engine::Handle<engine::GameObject> selectedButton;
    engine::Handle<engine::GameObject> previousButton;
    bool forceSelect = false;

    void RevertSelection();

    void OnEnable() override;
    void Update() override;

protected:
    // `missingEventSystemIsError`: the game's scenes must have an event system, so its absence
    // is a scene error line; otherwise the enabled step quietly does nothing.
    explicit SelectionAid(bool missingEventSystemIsError)
        : _missingIsError(missingEventSystemIsError) {}

private:
    bool _missingIsError;
};

// The sound on/off button: on a UI image, keeps the volume under `playerPref` in the settings
// store and sets it on the audio source of the object tagged `soundObjectTag`.
class SoundToggle : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(SoundToggle)

public:
    std::string soundObjectTag;
    engine::Handle<engine::GameObject> soundObject;
    std::string playerPref = SOUND_VOLUME_KEY;
    float currentState = 1;
    float volumeOn = 1;
    float volumeOff = 0;
    // When set, the switch also says its state in words: a faded picture alone is no answer
    // for a pupil who cannot tell grey from colour.
    engine::Handle<engine::Text> stateLabel;
    std::string labelOn = "Bunyi: Hidup";
    std::string labelOff = "Bunyi: Mati";

    void SetSound();
    void ToggleSound();
    void StartSound();

    void Awake() override;

protected:
    explicit SoundToggle(std::string defaultTag) : soundObjectTag(std::move(defaultTag)) {}

private:
    void FindSoundObject();
    engine::AudioSource* Source() const;
};

// The panels' buttons: loads a scene, reloads one, or opens a web page after `loadDelay` seconds
// with a sound, at time scale 1 even when the game was paused; and starts the game by message.
// The delayed steps are named messages ("ExecuteLoadURL", "ExecuteLoadLevel",
// "ExecuteRestartLevel"), invoked by name.
class LevelLoader : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(LevelLoader)

public:
    struct Variant {
        std::string soundSourceTag;
        // true: a restart reloads the active scene; false: the scene this loader lives in.
        bool restartsActiveScene = false;
        // Whether ExitGame quits the app (the quiz's loader) or is not offered (a log line).
        bool offersExit = false;
    };

    float loadDelay = 1;
    std::string urlName;
    std::string levelName;
    engine::AudioClipRef soundLoad;
    std::string soundSourceTag;
    engine::Handle<engine::GameObject> soundSource;
    engine::Handle<engine::GameObject> gameController;

    void LoadURL();
    void LoadLevel();
    void RestartLevel();
    void ExitGame();
    void StartGame();
    void ExecuteLoadURL();
    void ExecuteLoadLevel();
    void ExecuteRestartLevel();

    void Awake() override;
    void Start() override;

protected:
    explicit LevelLoader(const Variant& variant);

private:
    void Schedule(const char* step);

    bool _restartsActiveScene;
    bool _offersExit;
};

// Pause by time scale: freezes the game at its first frame when `pauseOnStart`.
class TimeScalePause : public engine::Component {
    ENGINE_COMPONENT(TimeScalePause)

public:
    float prevTimeScale = 1;
    bool pauseOnStart = true;

    void Pause();
    void Resume();

    void Start() override;
};

}  // namespace minigames
