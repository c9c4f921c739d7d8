#include "minigames/words/RVKGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/io/Settings.h"
#include "engine/ui/Layout.h"
#include "engine/core/SceneLookup.h"
#include "minigames/shared/Interstitial.h"
#include "minigames/words/MathSentence.h"

namespace Ruvenka {

using engine::GameObject;
using engine::Handle;

namespace {

// The seconds named here are plain text, while ShowHint charges HINT_TIME_COST, so the two have to
// be changed together.
constexpr const char* HINT_CAPTION = "Petunjuk (-15s)";
constexpr engine::Vec2 SENTENCE_CELL_SIZE{300, 60};
constexpr float DEFAULT_SPAWN_SECONDS = 0.5f;
constexpr float NEXT_LEVEL_DELAY = 0.2f;
constexpr float SOLVED_PAUSE = 0.2f;
constexpr float VICTORY_DELAY = 1;
constexpr float TIME_UP_DELAY = 1.5f;
// This and COUNT_UP_SPEED are rates per second: times the frame time they give the share of the
// remaining distance covered in one step.
constexpr float MOVE_SPEED = 10;
constexpr float COUNT_UP_SPEED = 10;

// Gives an empty handle when no object matches, so optional parts of the scene can be tested for
// at each use.
template <typename T>
Handle<T> FindComponent(std::string_view path) {
    GameObject* go = engine::FindByName(path);
    return go ? Handle<T>(go->GetComponent<T>()) : Handle<T>();
}

void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Switches the whole object that carries the component, not the component alone.
template <typename T>
void SetShown(const Handle<T>& component, bool shown) {
    if (component) component->Owner()->SetActive(shown);
}

// Plays a tile's clip by name when the tile has it.
void PlayClip(GameObject* tile, std::string_view clip) {
    if (!tile) return;
    auto* animation = tile->GetComponent<engine::Animation>();
    if (animation && animation->GetClip(clip)) animation->Play(clip);
}

// Each space counts, so a sentence has one piece more than this; the callers add the 1.
int CountSpaces(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

// Characters, not bytes: a word's size is what the pupil sees.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // Accented letters take more than one byte in UTF-8: "née" is 4 bytes long but gives 3
        // tiles.
        size_t length = engine::Utf8SequenceLength(std::string_view(text).substr(i));
        if (length == 0) length = 1;  // a stray byte still makes one tile rather than none
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

engine::Text* TileLabel(GameObject* tile) {
    GameObject* label = tile ? tile->Find("Text") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

std::string FloatText(float value) { return engine::ToText(value); }

}  // namespace

// The active scene's name is part of the key, so each game scene keeps a record of its own.
std::string RVKGameController::HighScoreKey() {
    engine::Scene* scene = engine::Engine::Current().Scenes().GetActiveScene();
    return (scene ? scene->Name() : std::string()) + "HighScore";
}

void RVKGameController::Awake() {
    // Start, UpdateLevel and CheckWord start these routines by name, so they must be registered
    // first and under exactly these names.
    RegisterRoutine("UpdateLevel", [this](const std::any&) { return UpdateLevel(); });
    RegisterRoutine("LevelUp", [this](const std::any& delay) {
        // The pointer form of any_cast gives null instead of throwing when the type differs, so a
        // delay passed as an int or a double would count as 0 seconds.
        const float* seconds = std::any_cast<float>(&delay);
        return LevelUp(seconds ? *seconds : 0);
    });
    if (startCanvas) {
        startCanvas->SetActive(true);
        // Time stands still behind the start canvas. With false no pause panel opens and the
        // controller stays enabled.
        Pause(false);
    }
}

void RVKGameController::Start() {
    LoadInterstitial();
    tally.Begin();

    engine::Input::multiTouchEnabled = false;
    eventSystem = engine::EventSystem::Current();
    SetShown(gameOverCanvas.Get(), false);
    SetShown(victoryCanvas.Get(), false);
    SetShown(pauseCanvas.Get(), false);

    scoreText = FindComponent<engine::Text>("ScoreText");
    ShowScore();
    levelText = FindComponent<engine::Text>("LevelText");
    lettersGrid = engine::FindByName("LettersGrid");
    letterDefault = engine::FindByName("LettersGrid/Letter");

    highScore = engine::Settings::GetFloat(HighScoreKey(), 0);

    timerIcon = engine::FindByName("TimerIcon");
    if (timerIcon) {
        timerBar = FindComponent<engine::Image>("TimerIcon/Bar");
        timerText = FindComponent<engine::Text>("TimerIcon/Text");
        timeBonusText = FindComponent<engine::Text>("TimeBonusText");
        SetShown(timeBonusText, false);
    }
    timeLeft = time;

    cursor = engine::FindByName("Cursor");
    SetShown(cursor.Get(), false);
    textHintObject = FindComponent<engine::Text>("TextHint");
    SetShown(textHintObject, false);
    imageHintObject = FindComponent<engine::Image>("ImageHint");
    SetShown(imageHintObject, false);

    buttonHint = FindComponent<engine::Button>("ButtonHint");
    if (buttonHint) {
        buttonHintText = FindComponent<engine::Text>("ButtonHint/Text");
        if (buttonHintText) buttonHintText->text = HINT_CAPTION;
        if (textHintObject || imageHintObject) {
            buttonHint->onClick += engine::Action<>::Bind(this, &RVKGameController::ShowHint);
        }
    }

    if (!soundSourceTag.empty()) soundSource = engine::FindWithTag(soundSourceTag);

    if (lettersGrid) {
        for (auto& child : lettersGrid->Children()) child->SetActive(false);
    }

    if (wordsWithHints->empty()) return;
    ComputeLettersCount();
    if (randomizeList) ShuffleList();
    StartRoutine("UpdateLevel");
}

void RVKGameController::OnDestroy() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    // The button is a separate object, so the binding made in Start has to be taken off before
    // this receiver is gone.
    if (buttonHint) buttonHint->onClick.RemoveReceiver(this);
}

void RVKGameController::LoadInterstitial() {
    Handle<RVKGameController> self(this);
    minigames::LoadInterstitial(interstitial, interstitialAdUnitId, [self](engine::InterstitialAdRef ad) {
        if (self) {
            self->interstitial = std::move(ad);
        } else {
            ad->Destroy();  // the scene ended while the ad was loading
        }
    });
}

// Lowers `lettersCount` to the size of the smallest entry, counting words in a sentence and
// characters in a single word. From a starting value of 10, entries of 4 letters, 3 words and 6
// letters leave it at 3. A starting value already below all sizes is kept.
void RVKGameController::ComputeLettersCount() {
    for (const Types::WordWithHints& entry : *wordsWithHints) {
        if (entry.word.find(' ') != std::string::npos) {
            wordsInSentence = 1 + CountSpaces(entry.word);
            longestWordLength = std::max(longestWordLength, wordsInSentence);
            if (wordsInSentence < lettersCount) lettersCount = wordsInSentence;
        } else {
            int length = static_cast<int>(Characters(entry.word).size());
            // An empty word is passed over, as it would bring the starting size down to 0.
            if (length < lettersCount && length > 0) lettersCount = length;
        }
    }
}

void RVKGameController::ShuffleList() {
    auto& list = *wordsWithHints;
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        // A Fisher-Yates shuffle: place i takes an entry from i onward, so places already settled
        // are not touched again.
        int j = engine::Random::Shared().Range(i, n);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

// Opens a round with the first unused entry of the current size, and lets the tiles be pressed
// once they have appeared. When no entry fits, it goes on to the next level or ends the game.
engine::Routine RVKGameController::UpdateLevel() {
    SetShown(textHintObject, false);
    SetShown(imageHintObject, false);
    SetShown(buttonHint, true);
    if (levelText) levelText->text = levelNamePrefix + " " + engine::ToText(currentLevel);

    currentWord.clear();
    completeWord.clear();
    Types::WordWithHints* chosen = nullptr;
    for (Types::WordWithHints& entry : *wordsWithHints) {
        if (entry.word.find(' ') != std::string::npos) {
            wordsInSentence = 1 + CountSpaces(entry.word);
            completeWord = entry.word;
            // Leaving the loop here keeps this sentence's count in `wordsInSentence`, which
            // IsSentenceMode reads.
            if (wordsInSentence == lettersCount) {
                chosen = &entry;
                break;
            }
        } else if (static_cast<int>(Characters(entry.word).size()) == lettersCount) {
            completeWord = entry.word;
            chosen = &entry;
            break;
        }
    }

    if (chosen) {
        LayOutTiles(chosen->word);
        ShowHints(*chosen);
        // An emptied word marks the entry as used: its size is now 0, so later scans for a size
        // above 0 pass over it. The layout has to come first because it reads the word;
        // `completeWord` keeps a copy for the hint and the sound.
        chosen->word.clear();
        ShuffleGrid();
        timeRunning = true;
    }

    // The model tile's own spawn clip sets the wait when there is one, so a longer clip delays
    // this step without a change here.
    float spawnSeconds = DEFAULT_SPAWN_SECONDS;
    if (letterDefault) {
        if (auto* animation = letterDefault->GetComponent<engine::Animation>()) {
            if (const engine::AnimationClip* spawn = animation->GetClip("LetterSpawn")) {
                spawnSeconds = spawn->Length();
            }
        }
    }
    co_await engine::WaitSeconds{spawnSeconds};

    SetGridButtons(true);

    if (!chosen) {
        // A `wordsCount` of 1 means nothing was solved at this size, so a level that opens without
        // a fitting entry ends the game as a victory. With a count of 2 the size has just run out:
        // the count goes back to 1 and LevelUp tries the next size. For the game to go on, each
        // size it steps to needs an entry.
        if (static_cast<int>(currentWord.size()) >= longestWordLength || wordsCount == 1) {
            timeRunning = false;
            StartRoutine(Victory(VICTORY_DELAY));
        } else {
            wordsCount = 1;
            StartRoutine("LevelUp", NEXT_LEVEL_DELAY);
        }
    }
}

std::vector<std::string> RVKGameController::TilePieces(const std::string& entry, bool sentenceMode) {
    if (!sentenceMode) return Characters(entry);
    std::vector<std::string> words;
    size_t start = 0;
    // The end itself is included, so "ab cd" gives "ab" and "cd", and a trailing space gives an
    // empty last piece. The number of pieces is thus the number of spaces plus 1, as counted
    // elsewhere.
    while (start <= entry.size()) {
        size_t space = entry.find(' ', start);
        if (space == std::string::npos) space = entry.size();
        words.push_back(entry.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

// A word without a space is laid out letter by letter even when the last sentence looked at
// left `wordsInSentence` above 1; one tile holding the whole word would be solved from the start.
bool RVKGameController::IsSentenceMode(const std::string& entry) const {
    return wordsInSentence > 1 && entry.find(' ') != std::string::npos;
}

// Splits `completeWord` again, so the pieces come in solved order, whatever order the tiles are in
// now.
std::vector<std::string> RVKGameController::PiecesInPlay() const {
    return TilePieces(completeWord, IsSentenceMode(completeWord));
}

void RVKGameController::LayOutTiles(const std::string& entry) {
    // On this return `currentWord` stays empty, as UpdateLevel has just cleared it.
    if (!lettersGrid || !letterDefault) {
        engine::Log::Error("The letter grid or its model tile is missing.");
        return;
    }
    bool sentence = IsSentenceMode(entry);
    std::vector<std::string> pieces = TilePieces(entry, sentence);
    Handle<RVKGameController> self(this);
    for (const std::string& piece : pieces) {
        GameObject* tile = letterDefault->Copy(lettersGrid.Get());
        tile->Rect().SetPosition(letterDefault->Rect().Position());
        tile->Rect().localScale = letterDefault->Rect().localScale;
        tile->SetActive(true);
        if (engine::Text* label = TileLabel(tile)) {
            label->text = piece;
        } else {
            engine::Log::Error("A letter tile has no \"Text\" label.");
        }
        // A sentence is compared without its spaces, since no tile holds one: "ab cd" is solved
        // when the tiles read "abcd".
        if (sentence) currentWord += piece;
        if (auto* button = tile->GetComponent<engine::Button>()) {
            // Tiles are destroyed after each solved word, so the listener keeps handles to the
            // tile and the controller and checks both.
            Handle<GameObject> tileHandle(tile);
            button->onClick += [self, tileHandle] {
                if (self && tileHandle) self->SelectLetter(tileHandle.Get());
            };
        }
    }
    if (!sentence) {
        currentWord = entry;
    } else if (auto* grid = lettersGrid->GetComponent<engine::GridLayoutGroup>()) {
        // Whole words need a wider cell than single letters.
        grid->cellSize = SENTENCE_CELL_SIZE;
    }
}

// Prepares the entry's own hints. With `showHintAtStart` they appear at once; otherwise the hint
// button is shown, and ShowHint puts the full answer into the text object in place of the hint.
void RVKGameController::ShowHints(const Types::WordWithHints& entry) {
    if (textHintObject) {
        if (entry.textHint) {
            if (showHintAtStart) SetShown(textHintObject, true);
            else SetShown(buttonHint, true);
            textHintObject->text = *entry.textHint;
        } else {
            SetShown(textHintObject, false);
        }
    }
    if (imageHintObject) {
        if (entry.imageHint) {
            if (showHintAtStart) SetShown(imageHintObject, true);
            else SetShown(buttonHint, true);
            imageHintObject->sprite = entry.imageHint;
        } else {
            SetShown(imageHintObject, false);
        }
    }
}

void RVKGameController::ShuffleGrid() {
    if (!lettersGrid) return;
    // Moving a tile changes the order of the child list, so the loop runs over a copy taken
    // beforehand.
    std::vector<Handle<GameObject>> children;
    for (auto& child : lettersGrid->Children()) children.emplace_back(child.get());
    for (auto& child : children) {
        // Each tile goes to the front or the back with about equal chance. From a b c, the moves
        // back, front, back give b a c.
        if (engine::Random::Shared().Value() > 0.5f) {
            child->SetAsFirstSibling();
        } else {
            child->SetAsLastSibling();
        }
    }
    // A word laid out solved would sit there unscored until the pupil broke and rebuilt it, so
    // the first shown tile goes to the back (the hidden model tile moved there changes nothing).
    if (VisibleText() == currentWord) {
        std::vector<GameObject*> shown = ShownTiles();
        // The list is empty when the model tile is missing: both texts are then empty and count as
        // equal.
        if (!shown.empty()) shown.front()->SetAsLastSibling();
    }
}

// Gives the tiles in sibling order, which is the order they are read in. The hidden model is left
// out, and so are tiles of the last word still waiting for their destroy; otherwise the next round
// would be compared with old letters mixed in.
std::vector<GameObject*> RVKGameController::ShownTiles() const {
    std::vector<GameObject*> shown;
    if (!lettersGrid) return shown;
    for (auto& child : lettersGrid->Children())
        if (child->ActiveSelf() && !child->IsDestroyPending()) shown.push_back(child.get());
    return shown;
}

// Only the text counts, not which tile carries it, so two tiles with the same letter can stand in
// each other's place.
std::string RVKGameController::VisibleText() const {
    std::string text;
    for (GameObject* tile : ShownTiles()) {
        engine::Text* label = TileLabel(tile);
        std::string piece = label ? label->text : std::string();
        text += piece.empty() ? std::string(" ") : piece;
    }
    return text;
}

void RVKGameController::SetGridButtons(bool interactable) {
    if (!lettersGrid) return;
    for (auto& child : lettersGrid->Children())
        if (auto* button = child->GetComponent<engine::Button>()) button->interactable = interactable;
}

void RVKGameController::SelectLetter(GameObject* source) {
    // A press during a swap would start a second routine on moving tiles. `timeRunning` is off
    // between levels, so presses are refused there too.
    if (isSwapping || isGameOver || !timeRunning || !source) return;
    if (!letterCurrent) {
        letterCurrent = source;
        PlayClip(source, "LetterSelect");
    } else if (letterCurrent.Get() == source) {
        PlayClip(source, "LetterIdle");
        letterCurrent.Reset();
    } else {
        isSwapping = true;
        GameObject* first = letterCurrent.Get();
        // Each tile gets the other's position as its target, and both are read now, before either
        // one moves.
        StartRoutine(SwapLetters(first, source->Rect().Position(), source, first->Rect().Position()));
        PlayClip(first, "LetterIdle");
        PlaySound(soundSwap);
    }
    PlaySound(soundSelect);
}

// Slides both tiles, then exchanges their places in the grid. The handles and positions are taken
// by value because the routine outlives the call that starts it.
engine::Routine RVKGameController::SwapLetters(Handle<GameObject> firstLetter,
                                               engine::Vec3 firstTarget,
                                               Handle<GameObject> secondLetter,
                                               engine::Vec3 secondTarget) {
    for (int step = 0; step < SWAP_STEPS; ++step) {
        co_await engine::WaitFixedStep{};
        // At a step of 0.02 seconds this is 0.2: each step covers a fifth of the way left, so the
        // tiles start fast and slow down.
        float t = std::clamp(MOVE_SPEED * engine::Time::DeltaTime(), 0.0f, 1.0f);
        for (auto [letter, target] : {std::pair{firstLetter, firstTarget},
                                      std::pair{secondLetter, secondTarget}}) {
            if (!letter) continue;
            engine::Vec3 at = letter->Rect().Position();
            engine::Vec2 moved = engine::Vec2::Lerp(at.XY(), target.XY(), t);
            letter->Rect().SetPosition({moved.x, moved.y, target.z});
        }
    }
    if (firstLetter && secondLetter) {
        // The sibling order decides what VisibleText reads, not the position on screen. Both
        // indexes are read before a move shifts them: in A B C D with A and C chosen, C goes to 0
        // (C A B D), then A to 2 (C B A D).
        int firstIndex = firstLetter->SiblingIndex();
        int secondIndex = secondLetter->SiblingIndex();
        secondLetter->SetSiblingIndex(firstIndex);
        firstLetter->SetSiblingIndex(secondIndex);
    }
    // Runs even when a tile has gone in the meantime; otherwise `isSwapping` would stay set and
    // block later presses.
    letterCurrent.Reset();
    isSwapping = false;
    StartRoutine(CheckWord());
}

engine::Routine RVKGameController::CheckWord() {
    // A maths sentence is also solved by any other order of its tiles that is a true equation.
    std::vector<std::string> shown;
    for (GameObject* tile : ShownTiles()) {
        engine::Text* label = TileLabel(tile);
        shown.push_back(label ? label->text : std::string());
    }
    if (VisibleText() != currentWord && !IsTrueRearrangement(PiecesInPlay(), shown)) co_return;
    for (GameObject* tile : ShownTiles()) {
        PlayClip(tile, "LetterCorrect");
        if (auto* button = tile->GetComponent<engine::Button>()) button->interactable = false;
    }
    score += bonusPerLevel * hintBonusLossCount;
    soundPronounce = completeWord;
    hintBonusLossCount = 1;
    PlaySound(soundCorrect);
    co_await engine::WaitSeconds{SOLVED_PAUSE};
    if (lettersGrid) {
        for (auto& child : lettersGrid->Children()) {
            if (child.get() == letterDefault.Get()) {
                child->SetActive(false);
            } else {
                GameObject::Destroy(child.get());
            }
        }
    }
    wordsCount += 1;
    tally.Done();
    if (wordsCount > wordsPerLevel) {
        wordsCount = 1;
        StartRoutine("LevelUp", NEXT_LEVEL_DELAY);
    } else {
        StartRoutine("UpdateLevel");
    }
}

// Stops the clock and credits the time bonus before the wait, so the pause between levels costs no
// time. UpdateLevel starts the clock again once it has laid out a word of the new size.
engine::Routine RVKGameController::LevelUp(float delay) {
    timeRunning = false;
    timeLeft += timeBonusPerLevel;
    co_await engine::WaitSeconds{delay};
    lettersCount += lettersIncrease;
    currentLevel += 1;
    StartRoutine("UpdateLevel");
}

void RVKGameController::ShowHint() {
    tally.Hint();
    timeLeft -= HINT_TIME_COST;
    if (textHintObject) {
        textHintObject->text = completeWord;
        // Shown as well: without it a list whose hints are not shown at the start would take the
        // seconds and show nothing.
        SetShown(textHintObject, true);
    }
    SetShown(buttonHint, false);
}

void RVKGameController::ChangeScore(float changeValue) {
    score += changeValue;
    ShowScore();
}

void RVKGameController::ShowScore() {
    // The count approaches its target from below, so rounding up makes the label reach a score of
    // 100 as soon as the count passes 99.
    if (scoreText) scoreText->text = FloatText(std::ceil(scoreCount));
}

void RVKGameController::Update() {
    // Comes before the game-over return, so the shown score keeps climbing after play has ended.
    // At a frame of 0.02 seconds a score of 100 is shown from 0 as 20, 36, then 49.
    if (score > scoreCount) {
        float t = std::clamp(COUNT_UP_SPEED * engine::Time::DeltaTime(), 0.0f, 1.0f);
        scoreCount += (score - scoreCount) * t;
        ShowScore();
    }

    // Once play has ended the two buttons change their meaning: confirm restarts, and pause leaves
    // for the main menu. The return also keeps UpdateTimer from running.
    if (isGameOver) {
        if (engine::Input::GetButtonDown(confirmButton)) {
            Restart();
        } else if (engine::Input::GetButtonDown(pauseButton)) {
            MainMenu();
        }
        return;
    }

    UpdateCursor();
    UpdateTimer();

    if (engine::Input::GetButtonDown(pauseButton)) {
        // Pause(false) leaves the controller enabled, so the pause button can end that pause from
        // here.
        if (isPaused) {
            Unpause();
        } else {
            Pause(true);
        }
    }
}

void RVKGameController::UpdateCursor() {
    if (!cursor) return;
    if (engine::Input::GetAxisRaw("Horizontal") != 0 || engine::Input::GetAxisRaw("Vertical") != 0)
        cursor->SetActive(true);
    // Tested after the axes, so the pointer or a touch wins when both are used in the same frame.
    if (engine::Input::GetAxisRaw("Mouse X") != 0 || engine::Input::GetAxisRaw("Mouse Y") != 0 ||
        engine::Input::GetMouseButtonDown(0) || engine::Input::TouchCount() > 0)
        cursor->SetActive(false);
    if (eventSystem) {
        if (GameObject* selected = eventSystem->CurrentSelectedGameObject())
            cursor->Rect().SetPosition(selected->Rect().Position());
    }
}

void RVKGameController::UpdateTimer() {
    if (timeLeft > 0 && timeRunning) timeLeft -= engine::Time::DeltaTime();
    if (timerIcon) {
        // With 60 seconds in all and 45 left the bar is at 0.75. A total of 0 is caught before the
        // division.
        if (timerBar) timerBar->fillAmount = time > 0 ? timeLeft / time : 0;
        // Plus zero turns a rounded -0 into 0: the last moments before the end read "0", not "-0".
        if (timerText) timerText->text = FloatText(std::nearbyint(timeLeft) + 0.0f);
    }
    // Tested even while the clock is stopped, since a hint alone can use up the time.
    if (timeLeft <= 0) {
        StartRoutine(GameOver(TIME_UP_DELAY));
        if (timerIcon) {
            if (auto* animation = timerIcon->GetComponent<engine::Animation>()) animation->Play();
        }
        PlaySound(soundTimeUp);
    }
}

void RVKGameController::Pause(bool showMenu) {
    isPaused = true;
    engine::Time::SetTimeScale(0);
    // Kept so that Unpause can give keyboard and pad users their place back.
    if (eventSystem) buttonBeforePause = eventSystem->CurrentSelectedGameObject();
    if (showMenu) {
        SetShown(pauseCanvas.Get(), true);
        // The controller is switched off while the menu is open, so Unpause has to be called from
        // outside Update and switches it on again.
        SetEnabled(false);
    }
}

void RVKGameController::Unpause() {
    isPaused = false;
    // Goes back to 1 whatever the scale was before the pause.
    engine::Time::SetTimeScale(1);
    SetShown(pauseCanvas.Get(), false);
    SetEnabled(true);
    if (eventSystem) eventSystem->SetSelectedGameObject(buttonBeforePause.Get());
}

engine::Routine RVKGameController::GameOver(float delay) { return EndGame(Ending::GameOver, delay); }

engine::Routine RVKGameController::Victory(float delay) { return EndGame(Ending::Victory, delay); }

engine::Routine RVKGameController::EndGame(Ending ending, float delay) {
    isGameOver = true;
    tally.Finish(score);
    co_await engine::WaitSeconds{delay};
    const bool victory = ending == Ending::Victory;
    GameObject* panel = victory ? victoryCanvas.Get() : gameOverCanvas.Get();
    if (panel) {
        ShowInterstitial();
        if (GameObject* titleObject = panel->Find("TextTitle")) {
            if (auto* title = titleObject->GetComponent<engine::Text>())
                title->text = victory ? "Tahniah" : "Tamat";
        }
        panel->SetActive(true);
        GameObject* scoreLine = panel->Find("ScoreTexts/TextScore");
        GameObject* highScoreLine = panel->Find("ScoreTexts/TextHighScore");
        if (!victory || (scoreLine && highScoreLine)) {
            if (scoreLine) {
                if (auto* label = scoreLine->GetComponent<engine::Text>())
                    label->text = "Skor " + FloatText(score);
            }
            StoreHighScore();
            if (highScoreLine) {
                if (auto* label = highScoreLine->GetComponent<engine::Text>())
                    label->text = "Skor Tertinggi " + FloatText(highScore);
            }
        }
    }
    PlaySound(victory ? soundVictory : soundGameOver);
}

void RVKGameController::StoreHighScore() {
    // An equal score is not a new record, so nothing is written for it.
    if (score <= highScore) return;
    highScore = score;
    engine::Settings::SetFloat(HighScoreKey(), highScore);
}

void RVKGameController::ShowInterstitial() { minigames::ShowInterstitial(interstitial); }

void RVKGameController::PlaySound(const engine::AudioClipRef& clip) {
    // Sounds are optional: a missing clip or source is passed over without a log line.
    if (!clip || !soundSource) return;
    if (auto* source = soundSource->GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void RVKGameController::Restart() {
    engine::Scene* scene = engine::Engine::Current().Scenes().GetActiveScene();
    // Loading the active scene again rebuilds the game from its designer values, so no field is
    // reset by hand.
    if (scene) engine::Engine::Current().Scenes().LoadScene(scene->Name());
}

void RVKGameController::MainMenu() { engine::Engine::Current().Scenes().LoadScene(mainMenuLevelName); }

}  // namespace Ruvenka
