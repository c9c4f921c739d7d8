#include "engine/speech/Speech.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/io/Files.h"
#include "engine/speech/MalayReading.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace engine::speech {
namespace {

// A synthesiser that makes one sample a character of the words it is given, and holds every call
// until the test lets it go, so a test sees the waiting state for as long as it wants.
class GatedSynthesizer : public Synthesizer {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        std::atomic<int> calls{0};
        std::string lastWords;

        void Open() {
            {
                std::lock_guard lock(mutex);
                open = true;
            }
            opened.notify_all();
        }
    };

    explicit GatedSynthesizer(std::shared_ptr<Gate> gate) : _gate(std::move(gate)) {}

    AudioClipRef Synthesize(const std::string& words) override {
        std::unique_lock lock(_gate->mutex);
        _gate->opened.wait(lock, [this] { return _gate->open; });
        ++_gate->calls;
        _gate->lastWords = words;
        if (words.find("gagal") != std::string::npos) return nullptr;
        auto clip = std::make_shared<AudioClip>();
        clip->frequency = 100;
        clip->samples.assign(words.size(), 0.25f);
        return clip;
    }

private:
    std::shared_ptr<Gate> _gate;
};

TEST(SpeechCache, MakesEachTextOnceOffTheMainThreadAndRemembersFailures) {
    auto gate = std::make_shared<GatedSynthesizer::Gate>();
    SpeechCache cache(std::make_unique<GatedSynthesizer>(gate));
    ASSERT_TRUE(cache.HasVoice());

    // Asked three times while the voice is busy: one synthesis, written maths read in words.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.Request("8 + 2").state, SpeechCache::State::Waiting);
    gate->Open();
    cache.WaitIdle();
    EXPECT_EQ(gate->calls.load(), 1);
    EXPECT_EQ(gate->lastWords, "lapan tambah dua");
    const SpeechCache::Lookup made = cache.Request("8 + 2");
    ASSERT_EQ(made.state, SpeechCache::State::Ready);
    EXPECT_EQ(made.clip->samples.size(), std::string("lapan tambah dua").size());

    EXPECT_EQ(cache.Request("gagal").state, SpeechCache::State::Waiting);
    cache.WaitIdle();
    EXPECT_EQ(cache.Request("gagal").state, SpeechCache::State::Failed);
    EXPECT_EQ(gate->calls.load(), 2);  // a failure is not retried on every tap
}

TEST(SpeechCache, WithoutASynthesizerThereIsNoVoice) {
    SpeechCache cache(nullptr);
    EXPECT_FALSE(cache.HasVoice());
    EXPECT_EQ(cache.Request("8 + 2").state, SpeechCache::State::NoVoice);
    cache.WaitIdle();  // returns at once
}

class SpeechVoiceTest : public testing_support::EngineTest {
protected:
    SpeechVoice* MakeVoice(std::shared_ptr<SpeechCache> cache, std::string folder = {}) {
        return Make("SpeechVoice")->AddConfigured<SpeechVoice>([&](SpeechVoice& voice) {
            voice.speech = std::move(cache);
            voice.recordFolder = std::move(folder);
        });
    }
};

TEST_F(SpeechVoiceTest, PlaysWhatWasAskedLastOnceItIsMadeAndStopsOnRequest) {
    auto gate = std::make_shared<GatedSynthesizer::Gate>();
    auto cache = std::make_shared<SpeechCache>(std::make_unique<GatedSynthesizer>(gate));
    testing_support::TempDir folder;
    SpeechVoice* voice = MakeVoice(cache, folder.String());
    ASSERT_EQ(SpeechVoice::Find(), voice);

    voice->Say("Soalan satu");
    voice->Say("Berapakah 3 + 4?");  // the question changed before the first was heard
    EXPECT_TRUE(voice->IsSpeaking());
    Frames(3);
    EXPECT_EQ(voice->RecordedCount(), 0);  // still waiting for the voice
    gate->Open();
    cache->WaitIdle();
    Frames(1);
    EXPECT_EQ(voice->RecordedCount(), 1);  // only the last question is heard
    EXPECT_TRUE(voice->IsSpeaking());
    const auto wav = Files::Read(folder.String() + "/voice-1.wav");
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->substr(0, 4), "RIFF");
    EXPECT_EQ(wav->size(), 44 + 2 * ReadAloud("Berapakah 3 + 4?").size());

    voice->Stop();
    EXPECT_FALSE(voice->IsSpeaking());
    voice->Say("Berapakah 3 + 4?");  // made before: heard at once
    EXPECT_TRUE(voice->IsSpeaking());
    EXPECT_EQ(voice->RecordedCount(), 2);
    voice->Owner()->SetActive(false);  // a paused game silences it
    EXPECT_FALSE(voice->IsSpeaking());
}

TEST(SpeechWav, HeaderDescribesTheSamples) {
    AudioClip clip;
    clip.frequency = 22050;
    clip.samples = {0.0f, 1.0f, -1.0f, 2.0f};
    const std::string wav = EncodeWav(clip);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(wav[at])) |
               static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 3])) << 24;
    };
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(40), 8u);
    // full scale clipped, both ends
    EXPECT_EQ(static_cast<unsigned char>(wav[46]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(wav[47]), 0x7F);
    EXPECT_EQ(wav.substr(50, 2), wav.substr(46, 2));
}

}  // namespace
}  // namespace engine::speech
