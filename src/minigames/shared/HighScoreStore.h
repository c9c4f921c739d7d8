// The best score of a mini-game scene. It lives in the settings store as a 32-bit float under the
// scene's name followed by "HighScore" ("QM_Game1" keeps "QM_Game1HighScore"); a key never written
// reads 0. That key is the contract between the mini-games, which write it when a game ends above
// it, and the lobby, which reads it to open levels: `HighScoreKey` is the one place it is formed,
// and both sides call it.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace minigames {

inline constexpr std::string_view HIGH_SCORE_SUFFIX = "HighScore";

// "QM_Game1" -> "QM_Game1HighScore".
std::string HighScoreKey(std::string_view sceneName);

// The store of one running scene: opened at a controller's first frame, offered the score when
// the game is decided and again by the end panel. The settings store writes every change through
// at once, so an offered score survives the app being killed right after.
class HighScoreStore {
public:
    // Opens the store of the scene `controller` runs in; the best score stored there (0 if none).
    float Open(const engine::Component& controller);
    // Stores `score` when it beats `highScore`, which then becomes it; a score that does not
    // beat it changes nothing.
    void Offer(float score, float& highScore) const;
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

}  // namespace minigames
