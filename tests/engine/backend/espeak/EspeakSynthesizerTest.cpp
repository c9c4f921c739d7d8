#include "engine/backend/espeak/EspeakSynthesizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/speech/MalayReading.h"

namespace engine::speech {
namespace {

float RootMeanSquare(const AudioClip& clip) {
    double sum = 0;
    for (float s : clip.samples) sum += static_cast<double>(s) * s;
    return clip.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / clip.samples.size()));
}

TEST(EspeakSynthesizer, AQuestionIsHeardAndALongerOneLastsLonger) {
    auto voice = CreateEspeakSynthesizer();
    ASSERT_NE(voice, nullptr) << "the Malay voice of espeak-ng is installed by scripts/install-deps";
    const AudioClipRef shortQuestion = voice->Synthesize(ReadAloud("Berapakah 8 + 2?"));
    const AudioClipRef longQuestion = voice->Synthesize(
        ReadAloud("Ali ada 5 biji guli. Dia dapat 2 biji lagi. Berapakah jumlah guli Ali?"));
    ASSERT_NE(shortQuestion, nullptr);
    ASSERT_NE(longQuestion, nullptr);
    EXPECT_GT(shortQuestion->Length(), 0.5f);
    EXPECT_GT(RootMeanSquare(*shortQuestion), 0.01f);  // speech, not silence
    EXPECT_GT(longQuestion->Length(), 2 * shortQuestion->Length());
}

}  // namespace
}  // namespace engine::speech
