// The lobby's level-select screens. Each screen is one component on the lobby scene with one
// button per level; the first level is always open, and every further level opens once the stored
// high score of an earlier level reaches its threshold. A screen works once, at its first frame:
// it walks its keys from the last level down, and the first key that passes opens every button up
// to the one after it (`LevelScript` also writes each opened button's topic). Buttons are only
// ever opened here, never closed; coming back to the lobby starts the scene again and so reads the
// scores again.
//
// The key of level k is the scene name of the level behind button k followed by "HighScore", a
// float in the settings store written by the mini-games when a game ends above it (absent: 0);
// the mini-games' high-score store forms it, and the lobby uses that same function.
//
// The level buttons are kept as one list indexed by button number (`Button2` ... `ButtonN` in the
// scene) rather than one named field each: the rule is the same for every button, and the names
// the scene uses are the ones the fields would have had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "minigames/shared/HighScoreStore.h"

namespace lobby {

// One lockable step of a screen: the key of level k, the score it needs (none: the screen's
// `score`), and the topic written on button k+1 when it opens (empty: the label is left as the
// scene made it).
struct LevelKey {
    std::string key;
    std::optional<float> threshold;
    std::string topic;
};

// "QM_Game1" -> "QM_Game1HighScore": the settings key a level's scene writes its best score to.
using minigames::HighScoreKey;

class LevelScreen : public engine::Component {
public:
    void Start() override;

    // The screen's keys in level order: keys()[i] belongs to level i+1 and opens button i+2.
    const std::vector<LevelKey>& Keys() const { return _keys; }
    // The number of levels, the always-open first one included.
    int LevelCount() const { return static_cast<int>(_keys.size()) + 1; }
    // The button a screen found for level `number` (2 ... LevelCount()); null before the first
    // frame or when the scene has no such active button.
    engine::Button* LevelButton(int number) const;
    // The scene behind button `number` (1 ... LevelCount()): the one that writes level
    // `number`'s key, and for the last level, which has no key here, the screen's last scene.
    // Empty outside the range.
    std::string LevelScene(int number) const;
    // The score level `number` - 1 must reach to open button `number` (2 ... LevelCount()).
    float OpeningScore(int number) const;

protected:
    LevelScreen(std::vector<LevelKey> keys, std::string lastScene)
        : _keys(std::move(keys)), _lastScene(std::move(lastScene)) {}
    // The threshold of keys that have none of their own; converted to float when compared.
    virtual int32_t Score() const { return 0; }

private:
    float Threshold(const LevelKey& key) const;

    std::vector<LevelKey> _keys;
    std::string _lastScene;
    std::vector<engine::Handle<engine::Button>> _buttons;  // index 0 is Button2
};

// The path: twenty levels that mix quiz, word and text-pair keys, each with its own threshold,
// and the topic labels of the buttons they open.
class LevelScript : public LevelScreen {
    ENGINE_COMPONENT(LevelScript)
    LevelScript();
};

// Thirty drill levels: `score` for H1 to H19, a fixed 3000 for H20 to H29.
class LevelScriptH : public LevelScreen {
    ENGINE_COMPONENT(LevelScriptH)
    LevelScriptH();

private:
    int32_t Score() const override { return score; }
    int32_t score = 1000;
};

// Fifteen number-sense levels.
class LevelScriptN : public LevelScreen {
    ENGINE_COMPONENT(LevelScriptN)
    LevelScriptN();

private:
    int32_t Score() const override { return score; }
    int32_t score = 1000;
};

// Five word levels; the first four word keys open buttons 2 to 5.
class LevelScriptScrambled : public LevelScreen {
    ENGINE_COMPONENT(LevelScriptScrambled)
    LevelScriptScrambled();

private:
    int32_t Score() const override { return score; }
    int32_t score = 1000;
};

// Five text-pair levels; the first four text-pair keys open buttons 2 to 5.
class LevelScriptMatch : public LevelScreen {
    ENGINE_COMPONENT(LevelScriptMatch)
    LevelScriptMatch();

private:
    int32_t Score() const override { return score; }
    int32_t score = 2000;
};

}  // namespace lobby
