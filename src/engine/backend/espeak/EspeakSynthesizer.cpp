#include "engine/backend/espeak/EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine::speech {
namespace {

// Words a minute: espeak's default (175) runs ahead of a pupil who is learning to read.
constexpr int PUPIL_RATE = 140;
constexpr const char* MALAY_VOICE = "ms";

std::mutex& VoiceLock() {
    static std::mutex lock;
    return lock;
}

struct Collected {
    std::vector<float> samples;
};

int Collect(short* wav, int count, espeak_EVENT* events) {
    if (!wav || count <= 0 || !events) return 0;
    auto* collected = static_cast<Collected*>(events->user_data);
    if (!collected) return 0;
    for (int i = 0; i < count; ++i) collected->samples.push_back(static_cast<float>(wav[i]) / 32768.0f);
    return 0;
}

// The sample rate of the voice once it is set up, or 0 when it could not be; set up once.
int SetUpVoice() {
    static const int rate = [] {
        const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                                 espeakINITIALIZE_DONT_EXIT);
        if (sampleRate <= 0) {
            Log::Warning("Speech is off: the espeak-ng library could not start (no voice data)");
            return 0;
        }
        if (espeak_SetVoiceByName(MALAY_VOICE) != EE_OK) {
            Log::Warning("Speech is off: espeak-ng has no Malay voice \"ms\"");
            return 0;
        }
        espeak_SetParameter(espeakRATE, PUPIL_RATE, 0);
        espeak_SetSynthCallback(Collect);
        return sampleRate;
    }();
    return rate;
}

class EspeakSynthesizer : public Synthesizer {
public:
    explicit EspeakSynthesizer(int sampleRate) : _sampleRate(sampleRate) {}

    AudioClipRef Synthesize(const std::string& words) override {
        Collected collected;
        {
            std::lock_guard lock(VoiceLock());
            const espeak_ERROR result =
                espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, &collected);
            if (result != EE_OK) {
                Log::Warning("Speech failed for \"" + words + "\"");
                return nullptr;
            }
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = "speech";
        clip->frequency = _sampleRate;
        clip->channels = 1;
        clip->samples = std::move(collected.samples);
        return clip;
    }

private:
    int _sampleRate;
};

}  // namespace

std::unique_ptr<Synthesizer> CreateEspeakSynthesizer() {
    std::lock_guard lock(VoiceLock());
    const int rate = SetUpVoice();
    if (rate <= 0) return nullptr;
    return std::make_unique<EspeakSynthesizer>(rate);
}

}  // namespace engine::speech
