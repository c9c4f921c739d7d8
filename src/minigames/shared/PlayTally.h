// What one play of a mini-game level did, counted as it happens and reported once at its end
// through the app's one hook for finished plays (frame/FinishedPlays.h). A controller keeps one,
// begins it when a game starts and finishes it when the end panel comes; the time counted is the
// scene's scaled time, so a paused game does not count.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "frame/FinishedPlays.h"

namespace minigames {

class PlayTally {
public:
    void Begin() {
        *this = PlayTally();
        _startedAt = engine::Time::GameTime();
        _running = true;
    }
    void Right() { ++_play.right; }
    void Wrong() { ++_play.wrong; }
    void Done() { ++_play.done; }
    void Hint() { ++_play.hints; }
    // Reports the play with its final score; a second call for the same game does nothing.
    void Finish(float score) {
        if (!_running) return;
        _running = false;
        const engine::Scene* scene = engine::Engine::Current().Scenes().GetActiveScene();
        _play.scene = scene ? scene->Name() : std::string();
        _play.seconds = engine::Time::GameTime() - _startedAt;
        _play.score = score;
        morvik::FinishedPlays::Report(_play);
    }

private:
    morvik::FinishedPlay _play;
    double _startedAt = 0;
    bool _running = false;
};

}  // namespace minigames
