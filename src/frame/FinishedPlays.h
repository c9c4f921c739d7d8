// The one hook through which a mini-game tells the rest of the app that a play of a level ended:
// the level's scene, how long it was played, the answers right and wrong, the words or pairs
// done, the hints taken and the score. The mini-games know nothing of who listens; the app wires
// the pupil's play history to it (services/PlayHistory.h).
//
// Main thread only; the listeners live with the engine (EngineState.h).
#pragma once

#include <string>

#include "engine/core/Callback.h"

namespace morvik {

struct FinishedPlay {
    std::string scene;
    double seconds = 0;  // the scene's own play time (scaled time, so a pause does not count)
    int right = 0;       // questions answered right (quiz)
    int wrong = 0;       // wrong answers and questions lost to time (quiz)
    int done = 0;        // words built or pairs matched
    int hints = 0;
    float score = 0;
};

class FinishedPlays {
public:
    static void Report(const FinishedPlay& play);
    static engine::CallbackList<const FinishedPlay&>& OnReport();
};

}  // namespace morvik
