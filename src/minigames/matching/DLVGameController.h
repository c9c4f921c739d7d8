// The matching game of one scene. A level lays out pairs as copies of a model button in two
// columns (first halves left, partners right, each column mixed); the pupil taps one button and
// then another. A matching pair scores `bonusPerLevel` and is locked, a wrong pair costs 3
// seconds. When every pair of a level is matched the next level lays out more pairs, up to
// `pairsMaximum`, until the list is used up (victory). One countdown runs for the whole game; at
// 0 the game is over. At the end the best score is stored under the scene's name followed by
// "HighScore", and the one interstitial loaded at the scene's first frame is shown.
//
// Two kinds of pairs: image-to-name (a picture, and as its partner the picture's own name as
// text; the pictures' names come from their files) and text-to-text (two texts, the first being
// the pair's key). The kind is fixed at the first frame: a non-empty picture list wins.
//
// Invariants:
// - `pairsLeft` counts the laid-out pairs not yet matched; a matched button has no press action
//   left, so during the short wait before the next level nothing can be tapped.
// - Deactivating the controller's object (the pause menu does) ends its routines; the level-up
//   and end sequences that were waiting are started again, with the time they still had to
//   wait, when the object is active again, so a pause never leaves a level unfinished.
// - Matching texts pair a first-column button with a second-column one only: two buttons of the
//   same column never make a pair, even when they carry the same key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "minigames/matching/types/PairTextText.h"
#include "minigames/shared/PlayTally.h"

namespace Dolvane {

using SpriteRef = std::shared_ptr<const engine::Sprite>;
// Pair lists are shared arrays: the list components hand the controller their own array, and
// the controller's shuffle orders it in place.
using SpritePairs = std::shared_ptr<std::vector<SpriteRef>>;
using TextPairs = std::shared_ptr<std::vector<Types::PairTextText>>;

class DLVGameController : public engine::Component {
    ENGINE_COMPONENT(DLVGameController)

public:
    static constexpr const char* PAIR_IDLE = "PairIdle";
    static constexpr const char* PAIR_SELECT = "PairSelect";
    static constexpr const char* PAIR_CORRECT = "PairCorrect";
    static constexpr const char* PAIR_WRONG = "PairWrong";
    static constexpr const char* IMAGE_TEXT = "ImageText";
    static constexpr const char* TEXT_TEXT = "TextText";
    // The test unit of the mobile ads SDK, until the app has its own.
    static constexpr const char* DEFAULT_INTERSTITIAL_UNIT = "ca-app-pub-3940256099942544/1033173712";
    static constexpr float MISS_PENALTY_SECONDS = 3;
    static constexpr float SEQUENCE_DELAY = 0.5f;

    engine::Handle<engine::EventSystem> eventSystem;
    std::string pairsType;
    SpritePairs pairs = std::make_shared<std::vector<SpriteRef>>();
    TextPairs pairsTextText = std::make_shared<std::vector<Types::PairTextText>>();
    engine::Handle<engine::GameObject> defaultButton;
    engine::Handle<engine::GameObject> firstGroup;
    engine::Handle<engine::GameObject> secondGroup;
    bool randomizePairs = true;
    float bonusPerLevel = 0;
    int currentLevel = 1;
    engine::Handle<engine::Text> levelText;
    std::string levelNamePrefix = "Level";
    std::vector<engine::Handle<engine::GameObject>> pairsArray;
    int currentPair = 0;
    int pairsLeft = 0;
    int pairsCount = 4;
    int pairsIncrease = 2;
    int pairsMaximum = 8;
    bool firstOfPair = true;
    engine::Handle<engine::GameObject> firstObject;
    float score = 0;
    float scoreCount = 0;
    engine::Handle<engine::Text> scoreText;
    float highScore = 0;
    float time = 10;
    float timeLeft = 0;
    engine::Handle<engine::GameObject> timerIcon;
    engine::Handle<engine::Image> timerBar;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::GameObject> cursor;
    engine::Handle<engine::GameObject> pauseCanvas;
    engine::Handle<engine::GameObject> gameOverCanvas;
    engine::Handle<engine::GameObject> victoryCanvas;
    bool isGameOver = false;
    std::string mainMenuLevelName = "QM_StartMenu";
    engine::AudioClipRef soundSelect;
    engine::AudioClipRef soundCorrect;
    engine::AudioClipRef soundWrong;
    engine::AudioClipRef soundTimeUp;
    engine::AudioClipRef soundLevelUp;
    engine::AudioClipRef soundGameOver;
    engine::AudioClipRef soundVictory;
    std::string soundSourceTag = "Sound";
    engine::Handle<engine::GameObject> soundSource;
    std::string confirmButton = "Submit";
    std::string pauseButton = "Cancel";
    bool isPaused = false;
    engine::Handle<engine::GameObject> buttonBeforePause;
    int index = 0;
    engine::InterstitialAdRef interstitial;
    engine::AdRequest request;
    // The matching game's interstitial ad unit: a setting.
    std::string interstitialUnitId = DEFAULT_INTERSTITIAL_UNIT;

    // A tap on a pair button.
    void SelectObject(engine::GameObject* selectedObject);
    void Pause(bool showMenu);
    void Unpause();
    engine::Routine LevelUp(float delay);
    engine::Routine GameOver(float delay);
    engine::Routine Victory(float delay);
    // In-place shuffles; they return the array they were given.
    SpritePairs ShuffleSpritePairs(SpritePairs array);
    TextPairs ShuffleTextTextPairs(TextPairs array);
    std::vector<std::string>& ShuffleTexts(std::vector<std::string>& array);
    void ChangeScore(float changeValue);
    void Restart();
    void MainMenu();
    // Lay out the next level of image-to-name or of text-to-text pairs.
    void UpdateLevel();
    void UpdateLevelTextText();

    // The high-score key of the running scene.
    static std::string HighScoreKey();
    // Whether the two pair buttons match under the kind in play.
    bool IsMatch(const engine::GameObject& first, const engine::GameObject& second) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    minigames::PlayTally tally;
    // A level-up or end sequence waiting for its delay to pass.
    struct WaitingSequence {
        std::string name;
        float delay = 0;
        double startedAt = 0;  // game time
    };

    // The game-over or victory sequence: the game ends now, its panel shows after `delay`.
    engine::Routine EndSequence(bool victory, float delay);
    void LayOutLevel(bool imageText);
    engine::GameObject* MakePairButton(engine::GameObject& model, bool firstColumn,
                                       const SpriteRef& sprite, const Types::PairTextText* texts);
    void MixColumns();
    void Lock(engine::GameObject& button);
    static void PlayState(engine::GameObject* button, const char* state);
    void PlaySound(const engine::AudioClipRef& clip) const;
    void RefreshScoreLabel(float shown);
    // Shows the interstitial and the end panel with its title and score lines; the high score is
    // stored there, unless `requireBothLines` and a score line is missing.
    void ShowEndPanel(engine::GameObject& panel, const char* title, bool requireBothLines);
    bool FirstColumnHolds(const engine::GameObject& button) const;
    size_t PairListSize() const;

    // Routines' waits, started again after the controller's object comes back (see top).
    void BeginWait(const char* name, float delay);
    void EndWait(const char* name);
    std::vector<WaitingSequence> _waiting;
    std::vector<WaitingSequence> _suspended;
};

}  // namespace Dolvane
