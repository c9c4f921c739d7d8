#include "services/SoundsAndVibroService.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/InjectService.h"
#include "frame/PrefsExtensions.h"

namespace morvik {

// The name of each synthesized sound doubles as its id, so PlaySound finds it under that name.
SoundsConfig SoundsConfig::Synthesized() {
    SoundsConfig config;
    for (const std::string& name : engine::SynthesizedSounds::Names())
        config.Sounds.push_back({name, engine::SynthesizedSounds::Get(name), false, false, 1.0f});
    return config;
}

void SoundItem::Awake() {
    _audioSource = Owner()->GetComponent<engine::AudioSource>();
}

// A pooled player still carries the settings of its previous sound, so clip, loop, group and
// volume are all replaced before it starts. A loop flag left over from an earlier sound would keep
// the player busy for good.
void SoundItem::Play(const SoundConfig& config, std::shared_ptr<engine::AudioMixerGroup> group) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) {
        engine::Log::ErrorFormat("SoundItem: no audio source on {0}; '{1}' not played",
                                 Owner()->Name(), config.Id);
        return;
    }
    source->clip = config.Clip;
    source->loop = config.Loop;
    source->outputAudioMixerGroup = std::move(group);
    source->volume = config.Volume;
    source->Play();
}

AppAudioMixer AppAudioMixer::Create() {
    AppAudioMixer app;
    app.Mixer = std::make_shared<engine::AudioMixer>("AppMixer");
    app.Music = app.Mixer->AddGroup("Music");
    app.UI = app.Mixer->AddGroup("UI");
    app.Game = app.Mixer->AddGroup("Game");
    app.Voice = app.Mixer->AddGroup("Voice");
    app.Mixer->ExposeVolume(std::string(SoundsAndVibroService::MUSIC_VOLUME_KEY), app.Music);
    app.Mixer->ExposeVolume(std::string(SoundsAndVibroService::UI_VOLUME_KEY), app.UI);
    app.Mixer->ExposeVolume(std::string(SoundsAndVibroService::GAME_VOLUME_KEY), app.Game);
    app.Mixer->ExposeVolume(std::string(SoundsAndVibroService::VOICE_VOLUME_KEY), app.Voice);
    return app;
}

void SoundsAndVibroService::Init(std::shared_ptr<const AppData> appData,
                                 CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    InjectService::Bind<SoundsAndVibroService>(this);
    _isSoundEnabled = PrefsExtensions::GetBool(SOUND_KEY, true);
    _isMusicEnabled = PrefsExtensions::GetBool(MUSIC_KEY, true);
    _isVibrationEnabled = PrefsExtensions::GetBool(VIBRATION_KEY, true);
    _voiceVolume = std::clamp(engine::Settings::GetFloat(VOICE_KEY, 1.0f), 0.0f, 1.0f);
    RefreshMixerGroupsVolume();
    BuildSoundsMap();
    InitComplete(true);
}

void SoundsAndVibroService::BuildSoundsMap() {
    _soundsMap.clear();
    if (!_soundsConfig) {
        engine::Log::Error("Fail init SoundsAndVibroService -> config is null");
        return;
    }
    for (const SoundConfig& sound : _soundsConfig->Sounds) {
        // emplace leaves an existing key alone, so of two sounds with the same id the first in the
        // list is played and the second is only logged. The map holds copies, so later edits to
        // the configuration have no effect until the map is built again.
        if (!_soundsMap.emplace(sound.Id, sound).second)
            engine::Log::Error("Duplicate sound config with id -> " + sound.Id);
    }
}

void SoundsAndVibroService::RefreshMixerGroupsVolume() {
    if (!_audioMixer) {
        engine::Log::Error("SoundsAndVibroService: no audio mixer; the switches cannot be applied");
        return;
    }
    _audioMixer->SetFloat(MUSIC_VOLUME_KEY, _isMusicEnabled ? VOLUME_MAX : VOLUME_MIN);
    _audioMixer->SetFloat(UI_VOLUME_KEY, _isSoundEnabled ? VOLUME_MAX : VOLUME_MIN);
    _audioMixer->SetFloat(GAME_VOLUME_KEY, _isSoundEnabled ? VOLUME_MAX : VOLUME_MIN);
    // The slider's share of full loudness as a gain in decibels, never below the silent floor.
    const float voiceDb = _voiceVolume > 0 ? std::max(VOLUME_MIN, 20.0f * std::log10(_voiceVolume)) : VOLUME_MIN;
    _audioMixer->SetFloat(VOICE_VOLUME_KEY, _isSoundEnabled ? voiceDb : VOLUME_MIN);
}

void SoundsAndVibroService::SetVoiceVolume(float value) {
    _voiceVolume = std::clamp(value, 0.0f, 1.0f);
    engine::Settings::SetFloat(VOICE_KEY, _voiceVolume);
    RefreshMixerGroupsVolume();
}

void SoundsAndVibroService::SetSoundEnabled(bool value) {
    _isSoundEnabled = value;
    PrefsExtensions::SetBool(SOUND_KEY, value);
    RefreshMixerGroupsVolume();
}

void SoundsAndVibroService::SetMusicEnabled(bool value) {
    _isMusicEnabled = value;
    PrefsExtensions::SetBool(MUSIC_KEY, value);
    RefreshMixerGroupsVolume();
}

void SoundsAndVibroService::SetVibrationEnabled(bool value) {
    _isVibrationEnabled = value;
    PrefsExtensions::SetBool(VIBRATION_KEY, value);
}

// Music leaves the switch and shares the final return with values outside the enum, so the
// function has a group to return for whatever it is given.
const std::shared_ptr<engine::AudioMixerGroup>& SoundsAndVibroService::GroupOf(
    AudioGroup group) const {
    switch (group) {
        case AudioGroup::UI:
            return _uiAudioMixerGroup;
        case AudioGroup::Game:
            return _gameAudioMixerGroup;
        case AudioGroup::Music:
            break;
    }
    return _musicAudioMixerGroup;
}

SoundItem* SoundsAndVibroService::FreeItem() {
    // Handles that no longer lead to a player are skipped. With three players of which only the
    // second has stopped, the second is returned; with all three busy, a fourth is copied and
    // appended.
    for (auto& handle : _itemsList)
        if (SoundItem* item = handle.Get(); item && !item->IsPlaying()) return item;
    SoundItem* prefab = _soundItemPrefab.Get();
    if (!prefab) return nullptr;
    engine::GameObject* copy = prefab->Owner()->Copy(Owner());
    // The copy is switched on here, so the blueprint itself may stay inactive.
    copy->SetActive(true);
    SoundItem* item = copy->GetComponent<SoundItem>();
    _itemsList.emplace_back(item);
    return item;
}

void SoundsAndVibroService::PlaySound(std::string_view id, AudioGroup group) {
    if (id.empty()) {
        engine::Log::Error("Fail play sound 2d -> id is null or empty");
        return;
    }
    auto found = _soundsMap.find(std::string(id));
    if (found == _soundsMap.end()) {
        engine::Log::Error("Fail play sound 2d for id '" + std::string(id) + "'");
        return;
    }
    // A player is asked for only once the id is known, so a wrong id does not enlarge the pool.
    SoundItem* item = FreeItem();
    if (!item) {
        engine::Log::ErrorFormat(
            "SoundsAndVibroService: no sound item blueprint; sound '{0}' not played", id);
        return;
    }
    item->Play(found->second, GroupOf(group));
}

void SoundsAndVibroService::PlayMusic(std::string_view id) {
    auto found = _soundsMap.find(std::string(id));
    // An empty id and an unknown one share one error line, and both leave the current music
    // playing.
    if (id.empty() || found == _soundsMap.end()) {
        engine::Log::Error("Fail play music with id -> " + std::string(id));
        return;
    }
    SoundItem* music = _musicItem.Get();
    if (!music) {
        engine::Log::ErrorFormat("SoundsAndVibroService: no music item; music '{0}' not played",
                                 id);
        return;
    }
    // The group is fixed to music, so whichever sound is named here follows the music switch and
    // not the sound switch.
    music->Play(found->second, _musicAudioMixerGroup);
}

}  // namespace morvik
