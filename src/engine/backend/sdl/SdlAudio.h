// The SDL audio device behind the engine's playback (Audio.h). It is a push device: the main
// thread mixes each frame's samples (AudioPlayback::Pump) and queues them with SDL_QueueAudio,
// so no game state is touched from SDL's audio thread. A small cushion of silence absorbs frame
// jitter; when the queue runs dry the cushion is rebuilt, and when it grows beyond a quarter of
// a second (a stalled device) it is dropped, so sound never lags the game by much.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/audio/Audio.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioOutput {
public:
    static constexpr int PREFERRED_RATE = 48000;
    static constexpr float CUSHION_SECONDS = 0.05f;
    static constexpr float MAX_QUEUED_SECONDS = 0.25f;

    // Opens the default output device (SDL's audio subsystem must be started); check IsOpen.
    // Destroying an installed device installs the null device.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }
    // A paused device plays nothing and keeps its queue (the app went to the background).
    void SetPaused(bool paused);
    int SampleRate() const override { return _rate; }
    void Write(const float* stereo, int frames) override;
    // Bytes waiting in the device's queue.
    Uint32 Queued() const;

private:
    void QueueSilence(float seconds);

    SDL_AudioDeviceID _device = 0;
    int _rate = PREFERRED_RATE;
    std::vector<float> _clipped;
};

}  // namespace engine::sdl
