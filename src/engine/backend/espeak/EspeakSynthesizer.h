// The Malay voice of espeak-ng, as the desktop's speech synthesiser.
//
// espeak-ng keeps its state in the process, so one voice serves every synthesiser made: it is
// set up once, at the first Create(), and every synthesis holds one lock. Create() answers
// nullptr, with a log line saying why, when the library or its Malay voice "ms" cannot be
// loaded, and the game then hides its speaker buttons.
#pragma once

#include <memory>

#include "engine/speech/Speech.h"

namespace engine::speech {

// The Malay voice at a pace a young pupil can follow; nullptr when there is none.
std::unique_ptr<Synthesizer> CreateEspeakSynthesizer();

}  // namespace engine::speech
