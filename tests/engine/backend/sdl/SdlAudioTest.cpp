/*
 * Plays, writes and pumps sound through an SdlAudioDevice and checks how much the device has
 * queued. AudioPlayback is shared by the whole process and holds a plain pointer to its output, so
 * the lifetime of the device matters as well as the amounts. Queue sizes are in bytes, and a
 * sample frame takes 8: two channels of 4-byte floats.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "support/EngineFixture.h"

namespace engine::sdl {
namespace {

// SDL's dummy audio driver: a real device that plays into nothing, so this runs in CI.
class SdlAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The hint has to come before Start, because SDL picks its driver when audio is
        // initialised.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_TRUE(Start({.video = false, .audio = true}));
    }
};

TEST_F(SdlAudioTest, PlaybackQueuesEachFramesTimeOfSamples) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    device.SetPaused(true);  // the queue then only grows by what is written
    // A new device already holds this cushion, so the later check is on the growth above it.
    const Uint32 cushion = device.Queued();
    EXPECT_EQ(cushion,
              static_cast<Uint32>(SdlAudioDevice::CUSHION_SECONDS * device.SampleRate()) * 8);
    AudioPlayback::Shared().SetOutput(&device);
    auto* source = Make("Speaker")->AddComponent<AudioSource>();
    source->clip = SynthesizedSounds::Get("correct");
    source->Play();
    Frames(1, 1.0f / 32);
    AudioPlayback::Shared().Pump();
    // One frame of 1/32 second adds that much sound: at 48000 Hz, for instance, 1500 sample frames
    // or 12000 bytes.
    EXPECT_EQ(device.Queued(), cushion + static_cast<Uint32>(device.SampleRate() / 32) * 8);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SdlAudioTest, ADestroyedDeviceIsNoLongerInstalled) {
    {
        // The inner scope ends the device while it is still the installed output.
        SdlAudioDevice device;
        AudioPlayback::Shared().SetOutput(&device);
    }
    EXPECT_EQ(AudioPlayback::Shared().Output(), nullptr);
    Frames(1);
    AudioPlayback::Shared().Pump();  // would call into the destroyed device
}

TEST_F(SdlAudioTest, AStalledQueueIsDroppedInsteadOfLagging) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    std::vector<float> second(static_cast<size_t>(device.SampleRate()) * 2, 0.0f);
    // The count is in sample frames, not floats, which is why the buffer holds twice the sample
    // rate.
    device.Write(second.data(), device.SampleRate());
    device.Write(second.data(), 100);
    const float queuedSeconds = static_cast<float>(device.Queued()) / 8.0f / device.SampleRate();
    EXPECT_LT(queuedSeconds, SdlAudioDevice::MAX_QUEUED_SECONDS);
}

}  // namespace
}  // namespace engine::sdl
