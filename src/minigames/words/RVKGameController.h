// The word-scramble game of one scene. The letters of a word (or the words of a sentence) lie
// shuffled on tiles in a grid; the pupil taps two tiles to swap them, and when the tiles spell
// the entry it scores, the tiles go and the next entry comes. A level takes entries of exactly
// one size (letters of a word, words of a sentence), `wordsPerLevel` of them, smallest size
// first; the next level takes the next size. One countdown runs for the whole game and grows at
// every level-up; it running out ends the game, no entry of the needed size left ends it in
// victory. The best score is kept in the settings store under the scene's name followed by
// "HighScore", which the lobby reads.
//
// Invariants: at most one swap animates at a time (`isSwapping`); an entry is played at most
// once (its word is emptied when laid out); after the end only the confirm and pause input
// buttons act. Pausing with the menu stops the per-frame step but keeps the routines, which stand
// still at time scale 0, so a swap, a word check or a level build half done goes on when play
// resumes (ending them instead would leave `isSwapping` set and the game stuck).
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
#include "minigames/words/types/WordWithHints.h"
#include "minigames/shared/PlayTally.h"

namespace Ruvenka {

class RVKGameController : public engine::Component {
    ENGINE_COMPONENT(RVKGameController)

public:
    // The Android test unit of the mobile ads SDK, until the content sets the game's own.
    static constexpr const char* DEFAULT_INTERSTITIAL_UNIT = "ca-app-pub-3940256099942544/1033173712";
    static constexpr float HINT_TIME_COST = 15;
    static constexpr int SWAP_STEPS = 20;

    engine::Handle<engine::EventSystem> eventSystem;
    // Shared with a list component that hands over its own array (RVKWordsWithHints).
    std::shared_ptr<std::vector<Types::WordWithHints>> wordsWithHints =
        std::make_shared<std::vector<Types::WordWithHints>>();
    engine::Handle<engine::Text> textHintObject;
    engine::Handle<engine::Image> imageHintObject;
    engine::Handle<engine::Button> buttonHint;
    engine::Handle<engine::GameObject> lettersGrid;
    engine::Handle<engine::GameObject> letterDefault;
    engine::Handle<engine::GameObject> letterCurrent;
    std::string currentWord;
    int longestWordLength = 0;
    bool randomizeList = true;
    int lettersCount = 10000;
    int wordsInSentence = 0;
    int wordsPerLevel = 5;
    int wordsCount = 1;
    int lettersIncrease = 1;
    float bonusPerLevel = 100;
    float timeBonusPerLevel = 5;
    float time = 10;
    float timeLeft = 0;
    bool timeRunning = false;
    engine::Handle<engine::GameObject> timerIcon;
    engine::Handle<engine::Image> timerBar;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Text> timeBonusText;
    engine::Handle<engine::Text> buttonHintText;
    std::string completeWord;
    bool showHintAtStart = false;
    float hintBonusLoss = 0.5f;
    float hintBonusLossCount = 1;
    int currentLevel = 1;
    engine::Handle<engine::Text> levelText;
    std::string levelNamePrefix = "Level";
    float score = 0;
    float scoreCount = 0;
    engine::Handle<engine::Text> scoreText;
    float highScore = 0;
    engine::Handle<engine::GameObject> cursor;
    engine::Handle<engine::GameObject> startCanvas;
    engine::Handle<engine::GameObject> pauseCanvas;
    engine::Handle<engine::GameObject> gameOverCanvas;
    engine::Handle<engine::GameObject> victoryCanvas;
    bool isGameOver = false;
    std::string mainMenuLevelName = "QM_StartMenu";
    engine::AudioClipRef soundSelect;
    engine::AudioClipRef soundCorrect;
    engine::AudioClipRef soundSwap;
    engine::AudioClipRef soundTimeUp;
    engine::AudioClipRef soundLevelUp;  // kept for the content; no moment plays it
    engine::AudioClipRef soundGameOver;
    engine::AudioClipRef soundVictory;
    std::string soundSourceTag = "Sound";
    engine::Handle<engine::GameObject> soundSource;
    std::string confirmButton = "Submit";
    std::string pauseButton = "Cancel";
    bool isPaused = false;
    engine::Handle<engine::GameObject> buttonBeforePause;
    bool isSwapping = false;
    engine::InterstitialAdRef interstitial;
    std::string interstitialAdUnitId = DEFAULT_INTERSTITIAL_UNIT;
    std::string soundPronounce;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Pause(bool showMenu);
    void Unpause();
    // A tile's button calls it with the tile.
    void SelectLetter(engine::GameObject* source);
    void ShowHint();
    void ChangeScore(float changeValue);
    void Restart();
    void MainMenu();

    engine::Routine UpdateLevel();
    engine::Routine LevelUp(float delay);
    engine::Routine SwapLetters(engine::Handle<engine::GameObject> firstLetter,
                                engine::Vec3 firstTarget,
                                engine::Handle<engine::GameObject> secondLetter,
                                engine::Vec3 secondTarget);
    engine::Routine CheckWord();
    engine::Routine GameOver(float delay);
    engine::Routine Victory(float delay);

    // The labels of the shown tiles in grid order, an empty label read as one space.
    std::string VisibleText() const;
    // The shown tiles in grid order.
    std::vector<engine::GameObject*> ShownTiles() const;
    // What the tiles of the entry in play hold, in the solved order: its words in sentence
    // mode, else its characters.
    std::vector<std::string> PiecesInPlay() const;
    // The tiles of `entry`: its words when `sentenceMode`, else its characters (not bytes).
    static std::vector<std::string> TilePieces(const std::string& entry, bool sentenceMode);
    // The key the best score of the running scene is stored under.
    static std::string HighScoreKey();

private:
    minigames::PlayTally tally;
    enum class Ending { GameOver, Victory };

    void LoadInterstitial();
    void ComputeLettersCount();
    void ShuffleList();
    void ShuffleGrid();
    void LayOutTiles(const std::string& entry);
    void ShowHints(const Types::WordWithHints& entry);
    void ShowScore();
    void UpdateCursor();
    void UpdateTimer();
    void PlaySound(const engine::AudioClipRef& clip);
    void SetGridButtons(bool interactable);
    bool IsSentenceMode(const std::string& entry) const;
    engine::Routine EndGame(Ending ending, float delay);
    void ShowInterstitial();
    void StoreHighScore();
};

}  // namespace Ruvenka
