// The quiz controller: runs one quiz scene. It shows a question with up to as many answer buttons
// as the scene has, times the answer, scores a correct one with the question's bonus (less a
// share per wrong try), takes a life on a time-out or too many wrong tries, lets players answer
// in turns, shows the follow-up panel or moves straight on, tracks progress through a fixed number
// of questions and ends in victory (list or limit used up) or game over (no lives left). At the
// end it stores the scene's high score under the scene's name followed by "HighScore" and shows
// an interstitial (at most one per scene start).
//
// It sits on the object tagged "GameController", finds its optional elements by name at its first
// frame and runs on its own per-frame step and routines. The list steps (reading, ordering, the
// next question) are the question bank's. Messages it answers to: "StartGame", "SetQuestions"
// (a std::vector<Question>), "ChooseAnswer" (an int), "SkipQuestion", "ShowLargerImage",
// "Restart" and "MainMenu".
//
// A list can come from an address (`xmlWebAddress`): an http or https URL or a file path, read
// with the limits of all outside content (ContentFetch.h; `xmlLoadTimeout` is not consulted), in
// any format the question bank reads, and reviewed by the bank: the quiz asks the questions the
// review takes, with `questionDefaults` for a missing time or bonus. A list that cannot be
// fetched or read, or holds nothing to ask, shows the list-error panel. A fetched list is kept
// for the rest of the process, per address, so later starts of the quiz do not fetch again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "minigames/quiz/QuestionFormats.h"
#include "minigames/shared/PlayTally.h"

namespace Pellamor {

using Types::Player;

class PLMGameController : public engine::Component {
    ENGINE_COMPONENT(PLMGameController)

public:
    static constexpr const char* HIGH_SCORE_SUFFIX = "HighScore";

    engine::Handle<engine::EventSystem> eventSystem;
    std::vector<Player> players;
    int currentPlayer = 0;
    bool playInTurns = true;
    float lives = 3;
    float livesBarWidth = 128;
    int numberOfPlayers = 4;
    engine::Handle<engine::GameObject> playersObject;
    engine::Handle<engine::GameObject> questionObject;
    engine::Handle<engine::GameObject> imageObject;
    engine::Handle<engine::GameObject> videoObject;
    engine::Handle<engine::GameObject> textObject;
    std::vector<engine::Handle<engine::GameObject>> answerObjects;
    bool randomizeAnswers = true;
    std::vector<Question> questions;
    int firstQuestion = 1;
    int currentQuestion = -1;
    bool askingQuestion = false;
    bool randomizeQuestions = true;
    bool sortQuestions = true;
    int questionsPerGroup = 2;
    int defaultQuestionsPerGroup = 0;
    int questionCount = 0;
    int questionNumber = 0;
    engine::Handle<engine::GameObject> progressObject;
    engine::Handle<engine::GameObject> progressTabObject;
    engine::Handle<engine::GameObject> progressTextObject;
    float progressTabSize = 0;
    int questionLimit = 0;
    int questionLimitCount = 0;
    int correctAnswers = 0;
    int maximumMistakes = 2;
    int mistakeCount = 0;
    float timeLeft = 10;
    bool timerRunning = false;
    float bonus = 0;
    float bonusLoss = 0.5f;
    float highScore = 0;
    float imageCloseupZoom = 0;
    std::string xmlWebAddress;
    float xmlLoadTimeout = 3;
    QuestionDefaults questionDefaults;
    // Raised when LoadXml has put a new list in `questions` (the scene fits its labels to it).
    engine::CallbackList<> OnQuestionsLoaded;
    engine::Handle<engine::GameObject> xmlLoadErrorCanvas;
    engine::Handle<engine::GameObject> bonusObject;
    engine::Handle<engine::GameObject> startCanvas;
    engine::Handle<engine::GameObject> timerIcon;
    engine::Handle<engine::Image> timerBar;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::GameObject> gameOverCanvas;
    engine::Handle<engine::GameObject> victoryCanvas;
    engine::Handle<engine::GameObject> largerImageCanvas;
    bool isGameOver = false;
    std::string mainMenuLevelName = "QM_StartMenu";
    std::shared_ptr<const engine::AnimationClip> animationShow, animationHide, animationCorrect,
        animationWrong, animationQuestion;
    engine::AudioClipRef soundQuestion, soundCorrect, soundWrong, soundTimeUp, soundGameOver,
        soundVictory;
    std::string soundSourceTag = "GameController";
    engine::Handle<engine::GameObject> soundSource;
    bool keyboardControls = false;
    engine::InterstitialAdRef interstitial;
    // The quiz's interstitial ad-unit identifier (a setting).
    std::string interstitialUnitId;

    // Operations bound to the scene's controls.
    void StartGame();
    void ChooseAnswer(int answerIndex);
    void ShowResult(bool isCorrectAnswer);
    void SkipQuestion();
    void ShowLargerImage();
    void SetNumberOfPlayers(float setValue);
    void LoadXml(const std::string& xmlText);
    void SetQuestions(std::vector<Question> setValue);
    void SetQuestionList();

    // Whether the last reading of a list failed; the start sequence stops then.
    bool ListFailed() const { return _listFailed; }
    const std::string& HighScoreKey() const { return _highScoreKey; }
    // Forgets the lists fetched in this process; for tests.
    static void ForgetFetchedLists() { FetchedLists().clear(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    minigames::PlayTally tally;
    static std::map<std::string, std::vector<Question>>& FetchedLists();

    engine::Routine StartGameRoutine();
    engine::Routine FetchList();
    engine::Routine AskQuestion();
    engine::Routine ResetQuestion(float delay);
    engine::Routine RevealImage(float revealTime);
    engine::Routine GameOver(float delay);
    engine::Routine Victory(float delay);

    void UpdatePlayers();
    void RefreshScore(const Player& player) const;
    void RefreshBonus() const;
    void ShowInterstitial();
    void LoadInterstitial();
    void PlaySound(const engine::AudioClipRef& clip) const;
    void ShowListError(const std::string& error, const std::string& shown) const;
    void StoreHighScore(float score);
    void Select(engine::GameObject* target) const;
    Question* Current();
    void Restart();
    void MainMenu();

    std::string _highScoreKey;
    bool _listFailed = false;
    std::vector<engine::Handle<engine::GameObject>> _progressTabs;  // this game's copies of the model tab
};

}  // namespace Pellamor
