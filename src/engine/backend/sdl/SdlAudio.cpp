/*
 * Passes mixed stereo samples to SDL's audio queue, which the device drains at its own pace.
 * Silence queued ahead of the sound gives a reserve, so a late frame does not at once leave a gap.
 * When no device opens, the handle stays 0, and pausing and writing do nothing.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
constexpr Uint32 BYTES_PER_FRAME = 2 * sizeof(float);
}

SdlAudioDevice::SdlAudioDevice() {
    SDL_AudioSpec want{};
    want.freq = PREFERRED_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        Log::WarningFormat("No audio device, sound is off: {0}", SDL_GetError());
        return;
    }
    // SDL may grant another rate than the one asked for, so later sizes are computed from this
    // one.
    _rate = have.freq;
    QueueSilence(CUSHION_SECONDS);
    // SDL opens a device paused; it starts only now, with the cushion already queued.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // A device going away while installed hands playback back to the null device.
    if (AudioPlayback::Shared().Output() == this) AudioPlayback::Shared().SetOutput(nullptr);
    if (_device != 0) SDL_CloseAudioDevice(_device);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

Uint32 SdlAudioDevice::Queued() const {
    return _device ? SDL_GetQueuedAudioSize(_device) : 0;
}

void SdlAudioDevice::QueueSilence(float seconds) {
    std::vector<float> silence(static_cast<size_t>(seconds * static_cast<float>(_rate)) * 2, 0.0f);
    SDL_QueueAudio(_device, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
}

void SdlAudioDevice::Write(const float* stereo, int frames) {
    if (_device == 0 || frames <= 0) return;
    const Uint32 queued = SDL_GetQueuedAudioSize(_device);
    // A queue beyond the limit is dropped, since everything in it would delay the new samples.
    if (queued >
        static_cast<Uint32>(MAX_QUEUED_SECONDS * static_cast<float>(_rate)) * BYTES_PER_FRAME)
        SDL_ClearQueuedAudio(_device);
    // An empty queue means the device has run dry, so the cushion is rebuilt before the new
    // samples.
    if (queued == 0) QueueSilence(CUSHION_SECONDS);
    _clipped.assign(stereo, stereo + static_cast<size_t>(frames) * 2);
    for (float& sample : _clipped) sample = std::clamp(sample, -1.0f, 1.0f);
    SDL_QueueAudio(_device, _clipped.data(), static_cast<Uint32>(frames) * BYTES_PER_FRAME);
}

}  // namespace engine::sdl
