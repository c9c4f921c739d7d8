/*
 * Mixes the playing clips into one stereo stream paced by real time, and synthesises a small set
 * of clips from lists of notes. Playback state lives in the voices of the shared AudioPlayback: a
 * source adds one to play and removes its own to stop. Pump turns the time since its last call
 * into a number of frames, Advance moves each voice on by that many, mixing only if it is given a
 * buffer, and voices that have ended are erased. Starting a voice, changing the device and the
 * playback queries pump first, so they act on the present moment.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- mixer ----

float DecibelsToGain(float decibels) {
    if (!(decibels > AudioMixer::SILENT_DB)) return 0.0f;  // also NaN
    // The divisor is 20 because this is an amplitude: -20 dB gives 0.1 and -6 dB about 0.5.
    return std::pow(10.0f, std::min(decibels, AudioMixer::MAX_DB) / 20.0f);
}

void AudioMixerGroup::SetVolumeDb(float decibels) {
    // NaN has to be replaced before the clamp, whose comparisons are all false for it and would
    // let it through.
    if (std::isnan(decibels)) decibels = AudioMixer::SILENT_DB;
    _volumeDb = std::clamp(decibels, AudioMixer::SILENT_DB, AudioMixer::MAX_DB);
}

// Multiplying gains is the same as adding decibels: a group at -6 dB under a parent at -6 dB comes
// out at about 0.25. The walk up the parents stops early once the result is silent.
float AudioMixerGroup::Gain() const {
    float gain = DecibelsToGain(_volumeDb);
    for (const AudioMixerGroup* g = _parent.get(); g && gain > 0; g = g->_parent.get())
        gain *= DecibelsToGain(g->_volumeDb);
    return gain;
}

AudioMixer::AudioMixer(std::string name)
    : _name(std::move(name)), _master(std::make_shared<AudioMixerGroup>("Master", nullptr)) {
    _groups.push_back(_master);
}

// A group added without a parent hangs under the master, so the master's volume reaches it. Names
// aren't checked for duplicates; FindGroup returns the group added first.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? parent : _master);
    _groups.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (auto& group : _groups)
        if (group->Name() == name) return group;
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    if (!group) {
        Log::ErrorFormat("AudioMixer {0}: no group to expose as {1}", _name, parameter);
        return false;
    }
    // A second exposure under the same name is refused, so a parameter keeps the group it was
    // first given.
    if (_exposed.count(parameter)) {
        Log::ErrorFormat("AudioMixer {0}: parameter {1} is already exposed", _name, parameter);
        return false;
    }
    _exposed.emplace(std::move(parameter), std::move(group));
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = _exposed.find(std::string(parameter));
    if (it == _exposed.end()) {
        Log::ErrorFormat("AudioMixer {0}: exposed parameter {1} not found", _name, parameter);
        return false;
    }
    it->second->SetVolumeDb(value);
    return true;
}

// On failure `value` is left as it was and nothing is logged, unlike SetFloat. On success it is
// the clamped volume, which may differ from the number that was set.
bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = _exposed.find(std::string(parameter));
    if (it == _exposed.end()) return false;
    value = it->second->VolumeDb();
    return true;
}

// ---- source ----

void AudioSource::Play() {
    if (clip) AudioPlayback::Shared().Start(this, clip, 1.0f, true);
}

void AudioSource::Stop() {
    AudioPlayback::Shared().StopAll(this);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot) return;
    // Passing false for the main flag lets one-shots overlap each other and the main voice. They
    // don't loop and IsPlaying doesn't count them, but Stop ends them too.
    AudioPlayback::Shared().Start(this, std::move(oneShot), std::max(0.0f, volumeScale), false);
}

bool AudioSource::IsPlaying() const {
    auto& playback = AudioPlayback::Shared();
    // Without this, a clip that ran out since the last pump would still count as playing. The
    // query therefore moves all voices on and may write to the device, although the method is
    // const.
    playback.Pump();
    return playback.MainVoice(this) != nullptr;
}

float AudioSource::PlaybackTime() const {
    auto& playback = AudioPlayback::Shared();
    playback.Pump();
    const auto* voice = playback.MainVoice(this);
    if (!voice || voice->clip->frequency <= 0) return 0.0f;
    // Position counts clip frames, so this is the place within the clip, whatever the pitch: frame
    // 11025 of a 22050 Hz clip is 0.5 s.
    return static_cast<float>(voice->position / voice->clip->frequency);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

// ---- playback ----

AudioPlayback& AudioPlayback::Shared() {
    return EngineState::Current().Get<AudioPlayback>();
}

// The device is kept as a bare pointer that Pump writes through, so it must stay alive until
// another call replaces it. Null selects the null device.
void AudioPlayback::SetOutput(AudioOutput* output) {
    Pump();  // the time so far belongs to the previous device
    _output = output;
}

int AudioPlayback::SampleRate() const {
    return _output && _output->SampleRate() > 0 ? _output->SampleRate() : NULL_DEVICE_RATE;
}

void AudioPlayback::Pump() {
    const int rate = SampleRate();
    // Taken from the total time rather than by summing frame times, so rounding doesn't build up.
    // At 48000 Hz, 1.5 s is frame 72000; with the clock at 71200, 800 frames are pending.
    const auto target = static_cast<int64_t>(std::floor(Time::RealtimeSinceStartup() * rate));
    if (rate != _clockRate || target < _clockFrames) {
        // Another device, or a clock that started again at zero (a nested engine resets time).
        _clockRate = rate;
        _clockFrames = target;
        return;
    }
    int64_t pending = target - _clockFrames;
    _clockFrames = target;
    if (!_output) {
        // The null device: arithmetic only, however long the gap.
        while (pending > 0) {
            int frames = static_cast<int>(std::min<int64_t>(pending, 1 << 30));
            Advance(nullptr, frames);
            pending -= frames;
        }
        return;
    }
    // After a long gap only the last quarter second is worth hearing (the device drops older
    // samples anyway); the rest passes as the null device passes time, without mixing.
    const int64_t audible = rate / 4;
    // At 48000 Hz the limit is 12000 frames, so after a gap of one second 36000 frames pass
    // unmixed and the last 12000 are heard.
    if (pending > audible) {
        Advance(nullptr, static_cast<int>(std::min<int64_t>(pending - audible, 1 << 30)));
        pending = audible;
    }
    constexpr int BLOCK = 1024;
    while (pending > 0) {
        int frames = static_cast<int>(std::min<int64_t>(pending, BLOCK));
        // Voices add to the buffer, so each block has to start from silence. A frame is two
        // floats, left then right.
        _scratch.assign(static_cast<size_t>(frames) * 2, 0.0f);
        Advance(_scratch.data(), frames);
        _output->Write(_scratch.data(), frames);
        pending -= frames;
    }
}

// Mixes into the caller's buffer, which must hold two floats per frame, without touching the clock
// or the device. The voices move on by `frames` in addition to whatever Pump advances.
void AudioPlayback::Render(float* stereo, int frames) {
    if (frames <= 0) return;
    std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
    Advance(stereo, frames);
}

void AudioPlayback::Start(AudioSource* source, AudioClipRef clip, float volumeScale, bool main) {
    // Brings the older voices up to the present first; otherwise the next pump would also move the
    // new voice through time from before it started.
    Pump();
    // A source has one main voice: starting it again restarts the clip.
    std::erase_if(_voices, [&](const Voice& v) {
        AudioSource* s = v.source.Get();
        return !s || (main && v.main && s == source);
    });
    // Checked after the erase, so starting an empty clip still ends the source's previous main
    // voice.
    if (clip->FrameCount() == 0 || clip->frequency <= 0) return;  // nothing to play
    _voices.push_back({Handle<AudioSource>(source), std::move(clip), 0.0, volumeScale, main});
}

// Removes main and one-shot voices alike. Voices whose source no longer resolves go as well, so it
// makes no difference to a source being destroyed whether its handle still does.
void AudioPlayback::StopAll(const AudioSource* source) {
    std::erase_if(_voices, [source](const Voice& v) {
        AudioSource* s = v.source.Get();
        return !s || s == source;
    });
}

// The pointer leads into the voice list and is valid only until a voice is next added or erased.
const AudioPlayback::Voice* AudioPlayback::MainVoice(const AudioSource* source) const {
    for (auto& voice : _voices)
        if (voice.main && voice.source.Get() == source) return &voice;
    return nullptr;
}

void AudioPlayback::Advance(float* stereo, int frames) {
    std::erase_if(_voices, [&](Voice& v) { return !AdvanceVoice(v, stereo, frames); });
}

// Returns false when the voice is over and should be erased, which includes a source that is gone
// or disabled. With a null buffer only the position moves.
bool AudioPlayback::AdvanceVoice(Voice& voice, float* stereo, int frames) const {
    const AudioSource* source = voice.source.Get();
    if (!source || !source->IsActiveAndEnabled()) return false;
    const AudioClip& clip = *voice.clip;
    const int count = clip.FrameCount();
    if (count == 0 || clip.frequency <= 0) return false;
    const bool loop = voice.main && source->loop;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by 0.5.
    // A negative pitch counts as 0, which holds the voice in place without ending it.
    const double step = std::max(0.0f, source->pitch) * static_cast<double>(clip.frequency) /
                        static_cast<double>(SampleRate());
    if (stereo) {
        float gain = std::clamp(source->volume, 0.0f, 1.0f) * voice.volumeScale;
        if (source->outputAudioMixerGroup) gain *= source->outputAudioMixerGroup->Gain();
        // A muted voice still advances, so unmuting picks it up where it would have been.
        if (source->mute) gain = 0;
        const int channels = clip.channels;
        for (int i = 0; i < frames; ++i) {
            // The end can fall inside the buffer. What a one-shot has mixed by then stays; a
            // looping voice keeps its fraction, so position 100.5 of 100 frames becomes 0.5.
            if (voice.position >= count) {
                if (!loop) return false;
                voice.position = std::fmod(voice.position, count);
            }
            const int at = static_cast<int>(voice.position);
            // The last frame blends towards the first one when looping, which closes the seam, and
            // towards itself otherwise.
            const int next = at + 1 < count ? at + 1 : (loop ? 0 : at);
            const float t = static_cast<float>(voice.position - at);
            auto sample = [&](int channel) {
                float a = clip.samples[static_cast<size_t>(at * channels + channel)];
                float b = clip.samples[static_cast<size_t>(next * channels + channel)];
                return a + (b - a) * t;
            };
            const float left = sample(0);
            // Mono clips go to both sides; channels after the second aren't heard.
            const float right = channels > 1 ? sample(1) : left;
            stereo[2 * i] += left * gain;
            stereo[2 * i + 1] += right * gain;
            voice.position += step;
        }
    } else {
        // Covers the same distance as the mixing loop, so a voice comes out of a skipped gap where
        // it would have been.
        voice.position += step * frames;
    }
    // Tested again after the last step, so a clip that ends exactly with the buffer is dropped now
    // and not on the next call. The remainder also copes with a long gap that passes the end many
    // times.
    if (voice.position >= count) {
        if (!loop) return false;
        voice.position = std::fmod(voice.position, count);
    }
    return true;
}

// ---- synthesised sounds ----

namespace {

enum class Wave { Sine, Square, Noise };

// Times are in seconds and frequencies in hertz; the frequencies make no difference to a noise
// note.
struct Note {
    float start;
    float duration;
    float frequency;
    float endFrequency;  // a linear sweep from frequency to this
    float amplitude;
    Wave wave;
};

constexpr int SYNTH_RATE = 22050;

// Adds the notes into one mono clip, so overlapping notes sum. `length` sets the size, and
// whatever part of a note runs past it is cut off.
AudioClipRef Synthesize(std::string name, float length, const std::vector<Note>& notes) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = SYNTH_RATE;
    clip->channels = 1;
    clip->samples.assign(static_cast<size_t>(length * SYNTH_RATE), 0.0f);
    uint32_t noise = 0x12345678u;  // a fixed sequence, so the sounds are the same every run
    for (const Note& note : notes) {
        const int first = static_cast<int>(note.start * SYNTH_RATE);
        const int count = static_cast<int>(note.duration * SYNTH_RATE);
        double phase = 0;
        for (int i = 0; i < count && first + i < static_cast<int>(clip->samples.size()); ++i) {
            const float t = static_cast<float>(i) / SYNTH_RATE;
            const float progress = t / note.duration;
            const float frequency =
                note.frequency + (note.endFrequency - note.frequency) * progress;
            // The phase is accumulated because the frequency changes during a sweep; computing it
            // from the time and the current frequency would bend the pitch away from the intended
            // line.
            phase += 2.0 * std::numbers::pi * frequency / SYNTH_RATE;
            // A few milliseconds of attack against clicks, then a smooth decay to silence.
            const float envelope =
                std::min(1.0f, t / 0.004f) * (1.0f - progress) * (1.0f - progress);
            float value = 0;
            switch (note.wave) {
                case Wave::Sine:
                    value = static_cast<float>(std::sin(phase));
                    break;
                case Wave::Square:
                    value = std::sin(phase) >= 0 ? 0.6f : -0.6f;
                    break;
                case Wave::Noise:
                    // The unsigned arithmetic wraps around at 32 bits, which the generator depends
                    // on.
                    noise = noise * 1664525u + 1013904223u;
                    // The upper 24 bits, 0 to 16777215, are scaled to the range from -1 to just
                    // under 1.
                    value = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
                    break;
            }
            clip->samples[static_cast<size_t>(first + i)] += value * envelope * note.amplitude;
        }
    }
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    // Only loud clips are scaled, and as a whole, so the balance between notes is kept: a peak of
    // 1.6 halves every sample, while a peak of 0.5 is left alone.
    if (peak > 0.8f)
        for (float& s : clip->samples) s *= 0.8f / peak;
    return clip;
}

// Each clip is slightly longer than the end of its last note, so no decay is cut short: "time-up"
// ends its last note at 0.66 s of 0.7 s. An unknown name gives null.
AudioClipRef Make(std::string_view name) {
    using W = Wave;
    if (name == "click")
        return Synthesize(
            "click", 0.05f,
            {{0, 0.012f, 0, 0, 0.4f, W::Noise}, {0, 0.04f, 1800, 1500, 0.5f, W::Sine}});
    if (name == "swap") return Synthesize("swap", 0.13f, {{0, 0.12f, 500, 1000, 0.5f, W::Sine}});
    if (name == "correct")
        return Synthesize("correct", 0.36f,
                          {{0, 0.12f, 1046.5f, 1046.5f, 0.5f, W::Sine},
                           {0.1f, 0.25f, 1568, 1568, 0.5f, W::Sine}});
    if (name == "wrong")
        return Synthesize(
            "wrong", 0.46f,
            {{0, 0.18f, 220, 160, 0.35f, W::Square}, {0.2f, 0.25f, 160, 120, 0.35f, W::Square}});
    if (name == "time-up")
        return Synthesize("time-up", 0.7f,
                          {{0, 0.1f, 880, 880, 0.3f, W::Square},
                           {0.18f, 0.1f, 880, 880, 0.3f, W::Square},
                           {0.36f, 0.3f, 660, 660, 0.35f, W::Square}});
    if (name == "win")
        return Synthesize("win", 0.9f,
                          {{0, 0.15f, 523.25f, 523.25f, 0.5f, W::Sine},
                           {0.12f, 0.15f, 659.25f, 659.25f, 0.5f, W::Sine},
                           {0.24f, 0.15f, 783.99f, 783.99f, 0.5f, W::Sine},
                           {0.36f, 0.5f, 1046.5f, 1046.5f, 0.5f, W::Sine}});
    return nullptr;
}

// A pentatonic tune over a slow bass, two bars of four half-second beats each way; every note
// decays to silence before the loop comes round, so the seam cannot be heard.
AudioClipRef MakeMusic() {
    using W = Wave;
    constexpr float BEAT = 0.5f;
    constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, G5 = 783.99f, A5 = 880.0f;
    constexpr float C3 = 130.81f, F3 = 174.61f, G3 = 196.0f, A3 = 220.0f;
    const float melody[16] = {E5, G5, A5, G5, E5, D5, C5, D5, E5, G5, A5, G5, E5, D5, C5, C5};
    const float bass[4] = {C3, A3, F3, G3};
    std::vector<Note> notes;
    // Melody notes start every 0.5 s and last 0.45 s, so the last one ends at 7.95 s of the 8 s
    // clip.
    for (int i = 0; i < 16; ++i) notes.push_back({i * BEAT, BEAT * 0.9f, melody[i], melody[i], 0.28f, W::Sine});
    // Bass notes span four beats each, starting every 2 s and lasting 1.9 s; the last one ends at
    // 7.9 s.
    for (int i = 0; i < 4; ++i) notes.push_back({i * 4 * BEAT, 4 * BEAT * 0.95f, bass[i], bass[i], 0.22f, W::Sine});
    return Synthesize("music", 16 * BEAT, notes);
}

}  // namespace

// Built on the first call and shared afterwards, so callers all hold the same clip object.
AudioClipRef SynthesizedSounds::Music() {
    static const AudioClipRef music = MakeMusic();
    return music;
}

const std::vector<std::string>& SynthesizedSounds::Names() {
    // Must list the same names that Make compares against; a new sound has to be added in both
    // places.
    static const std::vector<std::string> names{"click", "swap",    "correct",
                                                "wrong", "time-up", "win"};
    return names;
}

AudioClipRef SynthesizedSounds::Get(std::string_view name) {
    static std::unordered_map<std::string, AudioClipRef> made;
    auto it = made.find(std::string(name));
    if (it != made.end()) return it->second;
    AudioClipRef clip = Make(name);
    // A failed lookup isn't cached, so asking for the same unknown name again logs again.
    if (!clip) {
        Log::ErrorFormat("SynthesizedSounds: no sound named {0}", name);
        return nullptr;
    }
    made.emplace(std::string(name), clip);
    return clip;
}

}  // namespace engine
