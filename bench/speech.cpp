// How long a pupil waits between tapping a speaker button and hearing the question: the text
// turned into words and synthesised by the Malay voice, measured from the request on the main
// thread to the clip being ready for the mixer (the next frame starts it). The target is 100 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/speech/MalayReading.h"
#include "engine/speech/Speech.h"
#ifdef CERIA_HAS_VOICE
#include "engine/backend/espeak/EspeakSynthesizer.h"
#endif

namespace {

const char* const QUESTIONS[] = {
    "Berapakah 8 + 2?",
    "Ali ada 5 biji guli. Dia dapat 2 biji lagi. Berapakah jumlah guli Ali?",
    "Sebuah kedai menjual 356 biji roti pada pagi dan 187 biji pada petang. Berapakah jumlah roti "
    "yang dijual?",
};

void BM_ReadAloudText(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* question : QUESTIONS) benchmark::DoNotOptimize(engine::speech::ReadAloud(question));
    }
}
BENCHMARK(BM_ReadAloudText);

#ifdef CERIA_HAS_VOICE
// Each iteration asks for a text never asked before, so nothing comes from the cache.
void BM_TapToSpeechReady(benchmark::State& state) {
    engine::speech::SpeechCache cache(engine::speech::CreateEspeakSynthesizer());
    if (!cache.HasVoice()) {
        state.SkipWithError("no Malay voice");
        return;
    }
    const std::string question = QUESTIONS[state.range(0)];
    int round = 0;
    for (auto _ : state) {
        const std::string text = question + " " + std::to_string(++round);
        cache.Request(text);
        cache.WaitIdle();
        benchmark::DoNotOptimize(cache.Request(text).clip);
    }
}
BENCHMARK(BM_TapToSpeechReady)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
