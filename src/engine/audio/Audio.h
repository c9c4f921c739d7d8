// Sound: clips, sources, the mixer with its groups and exposed volume parameters, the playback
// that turns playing sources into samples, and the game's synthesised sounds.
//
// Playback follows the engine's real-time clock, not the audio hardware: whenever it is pumped
// (every frame by a device, and lazily by every query and start) it advances every playing voice
// by the real time that passed since the last pump, writing the samples to the installed output.
// With no output installed (headless) it is the null device: voices advance by frame time and
// no sample is produced, so IsPlaying() turns false exactly when the clip's time has run out.
// A voice belongs to its source through a handle: when the source is disabled or destroyed its
// voices end. Game time scale does not affect sound. Main thread only: a device that needs
// samples on another thread copies them out of Write() (the SDL device queues them).
//
// Mixer levels are in decibels; -80 dB and below is silence, 0 dB leaves a sound unchanged, and a
// group's gain multiplies with its parent's. A source without a group plays at the master level
// of no mixer (gain 1).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

struct AudioClip {
    std::string name;
    int frequency = 22050;  // frames per second
    int channels = 1;       // 1 or 2, samples interleaved
    std::vector<float> samples;

    int FrameCount() const {
        return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
    }
    float Length() const {
        return frequency > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(frequency)
                             : 0.0f;
    }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : _name(std::move(name)), _parent(std::move(parent)) {}

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return _parent; }
    float VolumeDb() const { return _volumeDb; }
    // Clamped to [-80, 20] dB.
    void SetVolumeDb(float decibels);
    // The linear gain of this group and all its parents.
    float Gain() const;

private:
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volumeDb = 0;
};

// Linear gain of a level in decibels: 0 at or below -80 dB.
float DecibelsToGain(float decibels);

class AudioMixer {
public:
    static constexpr float SILENT_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;

    explicit AudioMixer(std::string name = "Mixer");

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return _master; }
    // A new group under `parent` (the master group when none is given).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // The first group with that name (the master is "Master"); nullptr when there is none.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Exposes the group's volume under a parameter name; false (error line) when the name is
    // taken or the group is missing.
    bool ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // Sets an exposed parameter in dB; false (error line) for an unknown name.
    bool SetFloat(std::string_view parameter, float value);
    // Reads an exposed parameter; false (and `value` untouched) for an unknown name.
    bool GetFloat(std::string_view parameter, float& value) const;

private:
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _master;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::unordered_map<std::string, std::shared_ptr<AudioMixerGroup>> _exposed;
};

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
    AudioClipRef clip;
    float volume = 1;  // 0 to 1
    float pitch = 1;   // playback speed; below 0 counts as 0
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays when enabled
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Starts the clip from its beginning (restarting it when it plays); nothing without a clip.
    void Play();
    // Ends the clip and every one-shot of this source.
    void Stop();
    // Plays `oneShot` once beside whatever plays, at volume × volumeScale; never loops.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
    // Whether the source's own clip is playing (one-shots do not count).
    bool IsPlaying() const;
    // Seconds into the playing clip; 0 when it does not play.
    float PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Where mixed samples go: stereo, interleaved, in [-1, 1] before clipping.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int SampleRate() const = 0;
    virtual void Write(const float* stereo, int frames) = 0;
};

class AudioPlayback {
public:
    // The sample rate of the null device.
    static constexpr int NULL_DEVICE_RATE = 48000;

    // The current engine's playback (EngineState.h).
    static AudioPlayback& Shared();

    // Installs a device (owned by the caller, outliving its installation); nullptr: null device.
    void SetOutput(AudioOutput* output);
    AudioOutput* Output() const { return _output; }
    int SampleRate() const;

    // Advances playback to the engine's real-time clock, writing the passed time's samples.
    void Pump();
    // Mixes the next `frames` frames into `stereo` (cleared first), advancing every voice, as the
    // device does; for tests and tools that need the samples themselves.
    void Render(float* stereo, int frames);
    size_t VoiceCount() const { return _voices.size(); }

private:
    friend class AudioSource;
    struct Voice {
        Handle<AudioSource> source;
        AudioClipRef clip;
        double position = 0;  // in clip frames
        float volumeScale = 1;
        bool main = true;
    };

    void Start(AudioSource* source, AudioClipRef clip, float volumeScale, bool main);
    void StopAll(const AudioSource* source);
    const Voice* MainVoice(const AudioSource* source) const;
    // Advances every voice by `frames`, adding into `stereo` when it is not null.
    void Advance(float* stereo, int frames);
    bool AdvanceVoice(Voice& voice, float* stereo, int frames) const;

    AudioOutput* _output = nullptr;
    std::vector<Voice> _voices;
    std::vector<float> _scratch;
    int64_t _clockFrames = 0;  // frames of the clock already played
    int _clockRate = NULL_DEVICE_RATE;
};

// The game's sounds, made in code at first use: "click", "swap", "correct", "wrong", "time-up"
// and "win", and a calm tune for the lobby and the mini-games that loops without a seam.
class SynthesizedSounds {
public:
    static const std::vector<std::string>& Names();
    // The clip of that name; nullptr with an error line for an unknown name.
    static AudioClipRef Get(std::string_view name);
    // The looping tune, "music": eight seconds of soft notes, silent at both ends.
    static AudioClipRef Music();
};

}  // namespace engine
