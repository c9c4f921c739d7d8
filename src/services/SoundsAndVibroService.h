// The player's sound, music and vibration switches, and the players that make the app's sounds.
//
// The switches live in the settings store under "SettingsIsSound", "SettingsIsMusic" and
// "SettingsIsVibration" (1 on, 0 off; a missing key is on). They are read once in Init and
// written through on every change. Sound and music act only through the mixer: after Init and
// after every sound or music change, "musicVolume" follows the music switch and "uiVolume" and
// "gameVolume" both follow the sound switch, each at 0 dB (on) or -80 dB (off), at once. A sound
// is therefore never refused because a switch is off; it plays silently. The voice that reads
// texts aloud has its own group, "voiceVolume", at the player's voice volume
// ("SettingsVoiceVolume", 0 to 1, missing: 1) while the sound switch is on: a pupil who turned
// the sounds off in a quiet classroom expects the app to be quiet, voice included.
//
// Sounds are played by id through a pool of players copied from a blueprint under the service's
// object. The pool only grows: a request takes the first player that has stopped, so a player is
// reused only after its sound has ended, and a looping sound keeps its player until something
// stops it. Music has a player of its own. Vibration has no effect in this app.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/BaseService.h"

namespace morvik {

enum class AudioGroup { Music = 0, UI = 1, Game = 2 };

enum class VibrationType { VeryLight = 0, Light = 1, Selection = 2 };

struct SoundConfig {
    std::string Id;
    engine::AudioClipRef Clip;
    bool Loop = false;
    bool IsMusic = false;  // marks music clips for the designer; the service does not read it
    float Volume = 1;      // 0 to 1
};

struct SoundsConfig {
    std::vector<SoundConfig> Sounds;

    // Every sound the engine synthesises, under its own name, played once at full volume.
    static SoundsConfig Synthesized();
};

// One audio player: the audio source on the same object.
class SoundItem : public engine::Component {
    ENGINE_COMPONENT(SoundItem)

    bool IsPlaying() const { return _audioSource && _audioSource->IsPlaying(); }
    // Sets clip, loop, output group and volume from the configuration, then starts it.
    void Play(const SoundConfig& config, std::shared_ptr<engine::AudioMixerGroup> group);

    void Awake() override;

private:
    engine::Handle<engine::AudioSource> _audioSource;
};

// The app's mixer: music, interface and game groups under the master, their volumes exposed
// as "musicVolume", "uiVolume" and "gameVolume"; the voice's group, exposed as "voiceVolume".
struct AppAudioMixer {
    std::shared_ptr<engine::AudioMixer> Mixer;
    std::shared_ptr<engine::AudioMixerGroup> Music;
    std::shared_ptr<engine::AudioMixerGroup> UI;
    std::shared_ptr<engine::AudioMixerGroup> Game;
    std::shared_ptr<engine::AudioMixerGroup> Voice;

    static AppAudioMixer Create();
};

class SoundsAndVibroService : public BaseService {
    ENGINE_COMPONENT(SoundsAndVibroService)

    static constexpr float VOLUME_MIN = -80.0f;
    static constexpr float VOLUME_MAX = 0.0f;
    static constexpr std::string_view MUSIC_VOLUME_KEY = "musicVolume";
    static constexpr std::string_view GAME_VOLUME_KEY = "gameVolume";
    static constexpr std::string_view UI_VOLUME_KEY = "uiVolume";
    static constexpr std::string_view VOICE_VOLUME_KEY = "voiceVolume";
    static constexpr std::string_view VOICE_KEY = "SettingsVoiceVolume";
    static constexpr std::string_view SOUND_KEY = "SettingsIsSound";
    static constexpr std::string_view MUSIC_KEY = "SettingsIsMusic";
    static constexpr std::string_view VIBRATION_KEY = "SettingsIsVibration";

    // Designer-set.
    std::shared_ptr<const SoundsConfig> _soundsConfig;
    engine::Handle<SoundItem> _soundItemPrefab;  // copied to make a pooled player
    engine::Handle<SoundItem> _musicItem;
    std::shared_ptr<engine::AudioMixer> _audioMixer;
    std::shared_ptr<engine::AudioMixerGroup> _musicAudioMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> _uiAudioMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> _gameAudioMixerGroup;

    void Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete) override;

    bool IsSoundEnabled() const { return _isSoundEnabled; }
    bool IsMusicEnabled() const { return _isMusicEnabled; }
    bool IsVibrationEnabled() const { return _isVibrationEnabled; }
    float VoiceVolume() const { return _voiceVolume; }

    void SetSoundEnabled(bool value);
    void SetMusicEnabled(bool value);
    // Only the stored flag changes; the mixer is untouched.
    void SetVibrationEnabled(bool value);
    // Stored and applied at once; clamped to 0 to 1.
    void SetVoiceVolume(float value);

    void PlaySound(std::string_view id, AudioGroup group);
    // Replaces whatever the music player plays.
    void PlayMusic(std::string_view id);
    // Haptics are not part of this app: the switch is kept, the call does nothing.
    void Vibration(VibrationType /*type*/) {}

    // The pool in creation order.
    const std::vector<engine::Handle<SoundItem>>& Items() const { return _itemsList; }

private:
    void RefreshMixerGroupsVolume();
    void BuildSoundsMap();
    const std::shared_ptr<engine::AudioMixerGroup>& GroupOf(AudioGroup group) const;
    // The first pooled player that has stopped, or a new one; nullptr without a blueprint.
    SoundItem* FreeItem();

    bool _isSoundEnabled = true;
    bool _isMusicEnabled = true;
    bool _isVibrationEnabled = true;
    float _voiceVolume = 1;
    std::unordered_map<std::string, SoundConfig> _soundsMap;
    std::vector<engine::Handle<SoundItem>> _itemsList;
};

}  // namespace morvik
