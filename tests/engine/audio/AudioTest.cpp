#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

// Frames of 1/64 s are exact in binary, so clip ends fall on exact frames: at the null device's
// 48000 Hz one frame is 750 samples.
constexpr float AUDIO_FRAME = 1.0f / 64.0f;

// The same value throughout makes the output level independent of the position in the clip. The
// sample count is cut to a whole number: 0.5 s at 1000 Hz gives 500, and 0 s gives an empty clip.
AudioClipRef Constant(float seconds, float value = 0.5f, int frequency = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->frequency = frequency;
    clip->samples.assign(static_cast<size_t>(seconds * frequency), value);
    return clip;
}

class AudioTest : public EngineTest {
protected:
    AudioSource* Source(AudioClipRef clip) {
        auto* source = Make("Speaker")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }
    // How many frames until the source stops, up to a limit.
    int FramesUntilSilent(AudioSource* source, int limit = 1000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (!source->IsPlaying()) return frame;
            Frames(1, AUDIO_FRAME);
        }
        return limit;
    }
};

// The expected frames are seconds / pitch × 64: 0.5 s at double pitch gives 16, and 0.25 s at half
// pitch gives 32.
struct EndCase {
    const char* name;
    float seconds;
    float pitch;
    int frames;
};

// AudioTest already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class AudioEndTest : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioEndTest, PlayingEndsWhenTheClipTimeHasRunOut) {
    auto* source = Source(Constant(GetParam().seconds));
    source->pitch = GetParam().pitch;
    source->Play();
    EXPECT_EQ(FramesUntilSilent(source), GetParam().frames);
}

// The name becomes part of the test's name, where GoogleTest accepts no spaces or punctuation, and
// it must be unique in the suite.
INSTANTIATE_TEST_SUITE_P(Clips, AudioEndTest,
                         ::testing::Values(EndCase{"HalfSecond", 0.5f, 1, 32},
                                           EndCase{"DoubleSpeed", 0.5f, 2, 16},
                                           EndCase{"HalfSpeed", 0.25f, 0.5f, 32},
                                           EndCase{"Empty", 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, GameTimeScaleDoesNotSlowSound) {
    auto* source = Source(Constant(0.5f));
    Time::SetTimeScale(0);
    source->Play();
    // The same 32 frames as at normal time scale: the clip follows real time.
    EXPECT_EQ(FramesUntilSilent(source), 32);
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsItsTime) {
    auto* source = Source(Constant(0.5f));
    source->loop = true;
    source->Play();
    Frames(40, AUDIO_FRAME);  // 0.625 s
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.125f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0.0f);
}

TEST_F(AudioTest, PlayAgainRestartsTheClip) {
    auto* source = Source(Constant(0.5f));
    source->Play();
    Frames(16, AUDIO_FRAME);
    EXPECT_NEAR(source->PlaybackTime(), 0.25f, 1e-4f);
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0.0f);
    EXPECT_EQ(FramesUntilSilent(source), 32);
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceEndsItsVoices) {
    auto* disabled = Source(Constant(1));
    auto* destroyed = Source(Constant(1));
    disabled->Play();
    disabled->PlayOneShot(Constant(1));
    destroyed->Play();
    auto& playback = AudioPlayback::Shared();
    playback.Pump();
    EXPECT_EQ(playback.VoiceCount(), 3u);
    disabled->Owner()->SetActive(false);
    GameObject::DestroyImmediate(destroyed->Owner());
    Frames(1, AUDIO_FRAME);
    playback.Pump();
    EXPECT_FALSE(disabled->IsPlaying());
    EXPECT_EQ(playback.VoiceCount(), 0u);
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndDoNotCountAsPlaying) {
    auto* source = Source(nullptr);
    source->PlayOneShot(Constant(0.25f));
    EXPECT_FALSE(source->IsPlaying());
    auto& playback = AudioPlayback::Shared();
    EXPECT_EQ(playback.VoiceCount(), 1u);
    Frames(16, AUDIO_FRAME);
    playback.Pump();
    EXPECT_EQ(playback.VoiceCount(), 0u);
    source->Play();  // no clip: nothing starts
    EXPECT_EQ(playback.VoiceCount(), 0u);
}

TEST(AudioMixer, ExposedParametersSetGroupLevels) {
    LogCapture log;
    AudioMixer mixer("Main");
    auto music = mixer.AddGroup("Music");
    EXPECT_TRUE(mixer.ExposeVolume("musicVolume", music));
    // The name is taken, and the failed attempt must not redirect it: the parameter still drives
    // the music group below.
    EXPECT_FALSE(mixer.ExposeVolume("musicVolume", mixer.Master()));
    EXPECT_FALSE(mixer.ExposeVolume("nothing", nullptr));

    EXPECT_TRUE(mixer.SetFloat("musicVolume", -80));
    float value = 1;
    EXPECT_TRUE(mixer.GetFloat("musicVolume", value));
    EXPECT_EQ(value, -80);
    // Exactly 0, where the plain formula would give 10^(-80 / 20) = 0.0001: the bottom level
    // counts as silence.
    EXPECT_EQ(music->Gain(), 0);
    EXPECT_TRUE(mixer.SetFloat("musicVolume", -200));  // below silence reads as silence
    EXPECT_TRUE(mixer.GetFloat("musicVolume", value));
    EXPECT_EQ(value, AudioMixer::SILENT_DB);

    EXPECT_FALSE(mixer.SetFloat("uiVolume", 0));
    // A marker value, to show that a failed read leaves the caller's variable as it was.
    value = 7;
    EXPECT_FALSE(mixer.GetFloat("uiVolume", value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(mixer.FindGroup("Music"), music);
    EXPECT_EQ(mixer.FindGroup("Master"), mixer.Master());
    EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
    // The count covers the whole test, so a call above that starts or stops logging an error
    // breaks it.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

struct GainCase {
    float masterDb;
    float groupDb;
    float gain;
};

class MixerGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixerGainTest, GainMultipliesUpTheGroupChain) {
    AudioMixer mixer;
    auto group = mixer.AddGroup("Game");
    mixer.Master()->SetVolumeDb(GetParam().masterDb);
    group->SetVolumeDb(GetParam().groupDb);
    EXPECT_NEAR(group->Gain(), GetParam().gain, 1e-4f);
}

// A level becomes a gain of 10^(dB / 20), so -20 gives 0.1 and two levels of -6.0206 in a chain
// give 0.5 × 0.5 = 0.25. A level of 40 gives 10, the gain of 20 dB, because higher levels are
// capped.
INSTANTIATE_TEST_SUITE_P(Levels, MixerGainTest,
                         ::testing::Values(GainCase{0, 0, 1}, GainCase{0, -6.0206f, 0.5f},
                                           GainCase{-6.0206f, -6.0206f, 0.25f},
                                           GainCase{0, -20, 0.1f}, GainCase{-80, 0, 0},
                                           GainCase{0, 40, 10}));

struct MixCase {
    const char* name;
    float volume;
    float groupDb;
    bool mute;
    float expected;
};

class MixTest : public AudioTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(MixTest, OutputIsTheClipTimesVolumeAndGroupGain) {
    AudioMixer mixer;
    // The clip has the null device's own rate, so its samples need no resampling, and at one
    // second it outlasts the 64 frames rendered.
    auto* source = Source(Constant(1, 0.5f, AudioPlayback::NULL_DEVICE_RATE));
    source->volume = GetParam().volume;
    source->mute = GetParam().mute;
    source->outputAudioMixerGroup = mixer.AddGroup("UI");
    source->outputAudioMixerGroup->SetVolumeDb(GetParam().groupDb);
    source->Play();
    // Two floats for each frame, one per channel.
    std::vector<float> out(2 * 64);
    AudioPlayback::Shared().Render(out.data(), 64);
    // An ASSERT, so a wrong level is reported once and not for each of the 128 samples.
    for (float sample : out) ASSERT_NEAR(sample, GetParam().expected, 1e-4f);
}

// A volume of 3 gives the same 0.5 as a volume of 1, as source volume is capped at 1.
INSTANTIATE_TEST_SUITE_P(Levels, MixTest,
                         ::testing::Values(MixCase{"Full", 1, 0, false, 0.5f},
                                           MixCase{"HalfVolume", 0.5f, 0, false, 0.25f},
                                           MixCase{"VolumeAboveOne", 3, 0, false, 0.5f},
                                           MixCase{"MutedGroup", 1, -80, false, 0},
                                           MixCase{"Mute", 1, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An output that counts what it is given.
class CountingOutput : public AudioOutput {
public:
    // At 1000 Hz one audio frame is a millisecond, so a quarter of a second is 250 frames.
    int SampleRate() const override { return 1000; }
    void Write(const float*, int frames) override { written += frames; }
    int64_t written = 0;
};

TEST_F(AudioTest, ALongGapMixesOnlyItsLastQuarterSecond) {
    CountingOutput output;
    AudioPlayback::Shared().SetOutput(&output);
    auto* source = Source(Constant(100));
    source->Play();
    Frames(1, 30.0f);  // a stall of half a minute
    AudioPlayback::Shared().Pump();
    EXPECT_EQ(output.written, 250);
    EXPECT_NEAR(source->PlaybackTime(), 30.0f, 1e-3f);  // yet the clip's time went on
    Frames(1, AUDIO_FRAME);
    AudioPlayback::Shared().Pump();
    EXPECT_EQ(output.written, 250 + 15);  // floor(1000 × 30.015625) frames in all
    AudioPlayback::Shared().SetOutput(nullptr);
}

TEST_F(AudioTest, OverlappingSoundsAddUp) {
    auto* source = Source(Constant(1, 0.25f, AudioPlayback::NULL_DEVICE_RATE));
    source->Play();
    source->PlayOneShot(Constant(1, 0.25f, AudioPlayback::NULL_DEVICE_RATE), 0.5f);
    std::vector<float> out(2 * 8);
    AudioPlayback::Shared().Render(out.data(), 8);
    // 0.25 from the clip plus 0.25 × 0.5 from the one-shot. Indices 0 and 15 are the first and
    // last of the 16 floats.
    EXPECT_NEAR(out[0], 0.375f, 1e-5f);
    EXPECT_NEAR(out[15], 0.375f, 1e-5f);
}

TEST(SynthesizedSounds, TheTuneLoopsWithoutASeam) {
    AudioClipRef music = SynthesizedSounds::Music();
    ASSERT_NE(music, nullptr);
    // The second call hands back the same clip, so the tune is made only once.
    EXPECT_EQ(SynthesizedSounds::Music(), music);
    EXPECT_NEAR(music->Length(), 8.0f, 0.01f);
    float peak = 0;
    for (float s : music->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.8f + 1e-6f);
    // Both ends near silence: the jump from the last sample back to the first is inaudible.
    EXPECT_LT(std::abs(music->samples.back()), 0.02f);
    EXPECT_LT(std::abs(music->samples.front()), 0.02f);
}

TEST(SynthesizedSounds, EveryNamedSoundIsAShortAudibleClip) {
    // Goes by the list of names, so a sound added to that list is tested without a change here.
    for (const std::string& name : SynthesizedSounds::Names()) {
        SCOPED_TRACE(name);
        AudioClipRef clip = SynthesizedSounds::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(SynthesizedSounds::Get(name), clip);  // made once
        EXPECT_GT(clip->Length(), 0.03f);
        EXPECT_LT(clip->Length(), 1.0f);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 0.8f + 1e-6f);
        // Ends in silence, so stopping at the end does not click.
        EXPECT_LT(std::abs(clip->samples.back()), 0.02f);
    }
    // Begun after the loop, so the error found below comes from the unknown name alone.
    LogCapture log;
    EXPECT_EQ(SynthesizedSounds::Get("fanfare"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "fanfare"));
}

}  // namespace
}  // namespace engine
