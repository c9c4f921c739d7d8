// The end of a mini-game, in two moments.
//
// First the game is decided: the last word or pair is solved, the quiz's last question is
// answered or its last life is gone, the countdown runs out. At that moment the score is offered
// to the high-score store, which writes it through to disk at once; so whatever the pupil does
// next (the back key, the pause, "Kembali", closing the app) the score of a finished game is
// kept. The controller also holds its countdown and refuses the pause from then on.
//
// The end panel follows as before, after the game's own delays: the interstitial where the game
// shows it there, the title ("Tamat" for a game over, "Tahniah" for a victory), the panel shown,
// and the score lines "ScoreTexts/TextScore" ("Skor " and the score) and
// "ScoreTexts/TextHighScore" ("Skor Tertinggi " and the best score). The panel offers the score
// again; once the same score was stored that changes nothing.
#pragma once

#include <string>

#include "engine/ads/Ads.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "minigames/shared/HighScoreStore.h"

namespace minigames {

enum class Ending { GameOver, Victory };

class GameEnd {
public:
    // Opens the high-score store of `controller`'s scene; the best score stored there.
    float Open(const engine::Component& controller) { return _store.Open(controller); }
    const std::string& HighScoreKey() const { return _store.Key(); }

    // The game is decided with `score`: stored now when it beats `highScore`.
    void Decide(float score, float& highScore);
    bool IsDecided() const { return _decided; }
    // A new game in the same scene (the quiz's next category) is not decided yet.
    void Reset() { _decided = false; }

    // "Tamat" or "Tahniah".
    static const char* Title(Ending ending);
    // Sets the panel's "TextTitle" label.
    static void SetTitle(engine::GameObject& panel, const char* title);
    // The score lines. With `bothLinesRequired` (a victory) nothing is written or stored unless
    // the panel has both lines; otherwise each line is written when present and the score is
    // offered either way. True when the lines were written.
    bool FillScoreLines(engine::GameObject& panel, float score, float& highScore,
                        bool bothLinesRequired) const;
    // The word and matching games' panel: the interstitial, the title, the panel shown and the
    // score lines (a victory needs both).
    void ShowPanel(engine::GameObject& panel, Ending ending, float score, float& highScore,
                   const engine::InterstitialAdRef& interstitial) const;

private:
    HighScoreStore _store;
    bool _decided = false;
};

}  // namespace minigames
