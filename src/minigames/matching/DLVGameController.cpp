#include "minigames/matching/DLVGameController.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "engine/core/SceneLookup.h"
#include "minigames/shared/Interstitial.h"

namespace Dolvane {

using engine::GameObject;

namespace {

constexpr const char* HIGH_SCORE_SUFFIX = "HighScore";

// Gives null both for a missing child and for a child without a text, so callers need a single
// check.
engine::Text* LabelAt(const GameObject& parent, std::string_view path) {
    GameObject* found = parent.Find(path);
    return found ? found->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageAt(const GameObject& parent, std::string_view path) {
    GameObject* found = parent.Find(path);
    return found ? found->GetComponent<engine::Image>() : nullptr;
}

void SetActiveAt(const GameObject& parent, std::string_view path, bool active) {
    if (GameObject* found = parent.Find(path)) found->SetActive(active);
}

void SetTextAt(const GameObject& parent, std::string_view path, const std::string& text) {
    if (engine::Text* label = LabelAt(parent, path)) label->text = text;
}

float DelayOf(const std::any& argument) {
    // The pointer form of any_cast gives null instead of throwing on another type. The match is
    // exact: an argument holding a double 0.5 would count as no delay, so the delay must be passed
    // as a float.
    const float* delay = std::any_cast<float>(&argument);
    return delay ? *delay : 0.0f;
}

// The Fisher-Yates walk of the game: item i swaps with a uniform draw from i … n−1.
template <typename T>
void ShuffleInPlace(std::vector<T>& items) {
    const int n = static_cast<int>(items.size());
    // With three items the draws are from 0 to 2, then 1 to 2, then 2 alone: 3 · 2 · 1 = 6 equally
    // likely orders.
    for (int i = 0; i < n; ++i) {
        int j = engine::Random::Shared().Range(i, n);
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
}

// The mouse moving or pressing, or any touch, hides the keyboard cursor.
bool PointerUsed() {
    using engine::Input;
    return Input::GetAxisRaw("Mouse X") != 0 || Input::GetAxisRaw("Mouse Y") != 0 ||
           Input::GetMouseButtonDown(0) || Input::TouchCount() > 0;
}

}  // namespace

// A scene named "Animals" gives "AnimalsHighScore"; with no engine or active scene the suffix
// alone is the key. Renaming a scene therefore leaves its stored score behind under the old key.
std::string DLVGameController::HighScoreKey() {
    engine::Engine* current = engine::Engine::TryCurrent();
    engine::Scene* active = current ? current->Scenes().GetActiveScene() : nullptr;
    return (active ? active->Name() : std::string()) + HIGH_SCORE_SUFFIX;
}

void DLVGameController::Awake() {
    // The names must stay the same as those given to StartRoutine, BeginWait and EndWait, because
    // OnEnable restarts a sequence by its recorded name.
    RegisterRoutine("LevelUp", [this](const std::any& a) { return LevelUp(DelayOf(a)); });
    RegisterRoutine("GameOver", [this](const std::any& a) { return GameOver(DelayOf(a)); });
    RegisterRoutine("Victory", [this](const std::any& a) { return Victory(DelayOf(a)); });
}

void DLVGameController::Start() {
    tally.Begin();
    request = engine::AdRequest{};
    engine::Handle<DLVGameController> self(this);
    minigames::LoadInterstitial(interstitial, interstitialUnitId, [self](engine::InterstitialAdRef ad) {
        if (DLVGameController* controller = self.Get()) controller->interstitial = std::move(ad);
    });

    engine::Input::multiTouchEnabled = false;
    if (!eventSystem) eventSystem = engine::EventSystem::Current();
    for (auto* panel : {&gameOverCanvas, &victoryCanvas, &pauseCanvas})
        if (GameObject* go = panel->Get()) go->SetActive(false);

    if (GameObject* found = engine::FindByName("ScoreText"))
        scoreText = found->GetComponent<engine::Text>();
    RefreshScoreLabel(score);
    if (GameObject* found = engine::FindByName("LevelText"))
        levelText = found->GetComponent<engine::Text>();
    highScore = engine::Settings::GetFloat(HighScoreKey(), 0);
    timerIcon = engine::FindByName("TimerIcon");
    if (GameObject* bar = engine::FindByName("TimerIcon/Bar"))
        timerBar = bar->GetComponent<engine::Image>();
    if (GameObject* label = engine::FindByName("TimerIcon/Text"))
        timerText = label->GetComponent<engine::Text>();
    cursor = engine::FindByName("Cursor");
    if (cursor) cursor->SetActive(false);

    timeLeft = time;
    soundSource = engine::FindWithTag(soundSourceTag);

    // A list set to nothing counts as empty.
    if (!pairs) pairs = std::make_shared<std::vector<SpriteRef>>();
    if (!pairsTextText) pairsTextText = std::make_shared<std::vector<Types::PairTextText>>();
    if (!pairs->empty()) {
        pairsType = IMAGE_TEXT;
        if (randomizePairs) ShuffleSpritePairs(pairs);
        UpdateLevel();
    } else if (!pairsTextText->empty()) {
        pairsType = TEXT_TEXT;
        if (randomizePairs) ShuffleTextTextPairs(pairsTextText);
        UpdateLevelTextText();
    }
}

SpritePairs DLVGameController::ShuffleSpritePairs(SpritePairs array) {
    if (array) ShuffleInPlace(*array);
    return array;
}

TextPairs DLVGameController::ShuffleTextTextPairs(TextPairs array) {
    if (array) ShuffleInPlace(*array);
    return array;
}

std::vector<std::string>& DLVGameController::ShuffleTexts(std::vector<std::string>& array) {
    ShuffleInPlace(array);
    return array;
}

void DLVGameController::UpdateLevel() { LayOutLevel(true); }

void DLVGameController::UpdateLevelTextText() { LayOutLevel(false); }

size_t DLVGameController::PairListSize() const {
    return pairsType == IMAGE_TEXT ? pairs->size() : pairsTextText->size();
}

// Continues at `currentPair`, which runs through the whole list across levels. With ten pairs and
// the default counts, the first level takes pairs 0 to 3 and the second, now of six, takes 4 to 9.
void DLVGameController::LayOutLevel(bool imageText) {
    if (levelText) levelText->text = levelNamePrefix + " " + engine::ToText(currentLevel);
    GameObject* model = defaultButton.Get();
    const int listSize = static_cast<int>(imageText ? pairs->size() : pairsTextText->size());
    if (!model || listSize == 0) return;

    // The copies are made from a hidden model and shown one by one after MakePairButton has filled
    // them in.
    model->SetActive(false);
    // Two slots per pair. When the list ends before the level is full, the remaining slots stay
    // empty handles, so code that walks the array has to check each one.
    pairsArray.assign(static_cast<size_t>(2 * std::max(pairsCount, 0)), {});
    const int end = currentPair + pairsCount;
    index = 0;
    // A level of no pairs lays out nothing rather than running past its slots.
    while (currentPair < listSize && currentPair < end) {
        for (bool firstColumn : {true, false}) {
            GameObject* button =
                imageText
                    ? MakePairButton(*model, firstColumn, (*pairs)[static_cast<size_t>(currentPair)],
                                     nullptr)
                    : MakePairButton(*model, firstColumn, nullptr,
                                     &(*pairsTextText)[static_cast<size_t>(currentPair)]);
            button->SetActive(true);
            // The button made last stays selected, which gives keyboard play and the cursor a
            // place to start.
            if (eventSystem) eventSystem->SetSelectedGameObject(button);
            pairsArray[static_cast<size_t>(index++)] = button;
        }
        firstOfPair = true;
        ++currentPair;
        ++pairsLeft;
    }
    // A new level starts with no first tap pending, whatever `firstObject` still refers to.
    firstOfPair = true;
    MixColumns();
}

// The caller passes either a sprite or a text pair: without a sprite, `texts` is read unchecked.
GameObject* DLVGameController::MakePairButton(GameObject& model, bool firstColumn,
                                               const SpriteRef& sprite,
                                               const Types::PairTextText* texts) {
    GameObject* group = (firstColumn ? firstGroup : secondGroup).Get();
    GameObject* button = model.Copy(model.Parent());
    if (group) {
        button->SetParent(group);
        // Scale and position are taken from the model again, since a change of parent can alter
        // them.
        button->Rect().localScale = model.Rect().localScale;
        button->Rect().SetPosition(model.Rect().Position());
    }
    if (auto* press = button->GetComponent<engine::Button>()) {
        // The press action holds a handle to its own button; if the button is gone, SelectObject
        // receives null and returns.
        engine::Handle<GameObject> self(button);
        press->onClick += [this, self] { SelectObject(self.Get()); };
    }

    if (sprite) {
        if (firstColumn) {
            if (auto* background = button->GetComponent<engine::Image>()) background->SetEnabled(true);
            SetActiveAt(*button, "Text", false);
            SetTextAt(*button, "Text2", "Text1");
            SetActiveAt(*button, "Image", true);
            if (engine::Image* picture = ImageAt(*button, "Image")) picture->sprite = sprite;
        } else {
            SetActiveAt(*button, "Image", false);
            SetActiveAt(*button, "Text", true);
            // The partner shows the sprite's name, the same string IsMatch later compares with the
            // picture's sprite. "Text2" plays no part in matching pictures.
            SetTextAt(*button, "Text", sprite->Name());
            SetTextAt(*button, "Text2", "Text2");
        }
    } else {
        SetActiveAt(*button, "Image", false);
        SetActiveAt(*button, "Text", true);
        SetTextAt(*button, "Text", firstColumn ? texts->firstText : texts->secondText);
        // Both halves carry the first text as their key. A pair of "kucing" and "cat" shows one
        // word on each button, but "Text2" holds "kucing" on both, and IsMatch compares that.
        SetTextAt(*button, "Text2", texts->firstText);
    }
    return button;
}

// Mixes by sending randomly drawn buttons to the front or the back of their siblings. Only the
// display order changes: `pairsArray` keeps the order of creation, on which FirstColumnHolds
// depends.
void DLVGameController::MixColumns() {
    auto& random = engine::Random::Shared();
    for (int n = static_cast<int>(pairsArray.size()) - 1; n >= 1; --n) {
        int i = random.Range(0, n);
        if (GameObject* button = pairsArray[static_cast<size_t>(i)].Get()) button->SetAsFirstSibling();
        int j = random.Range(0, n);
        if (GameObject* button = pairsArray[static_cast<size_t>(j)].Get()) button->SetAsLastSibling();
    }
}

bool DLVGameController::FirstColumnHolds(const GameObject& button) const {
    // Buttons are made first column, second column, in turn: even slots are the first column.
    for (size_t slot = 0; slot < pairsArray.size(); ++slot)
        if (pairsArray[slot].Get() == &button) return slot % 2 == 0;
    // A button that is not in the current level gets the same answer as one in the second column.
    return false;
}

// Compares names or keys, not list positions, so two pairs that share a name or key can also be
// matched crosswise.
bool DLVGameController::IsMatch(const GameObject& first, const GameObject& second) const {
    if (pairsType == IMAGE_TEXT) {
        auto pictureNamed = [](const GameObject& picture, const GameObject& name) {
            engine::Image* image = ImageAt(picture, "Image");
            engine::Text* label = LabelAt(name, "Text");
            return image && image->sprite && label && image->sprite->Name() == label->text;
        };
        // The picture may be tapped first or second, so both directions are tried.
        return pictureNamed(first, second) || pictureNamed(second, first);
    }
    engine::Text* key = LabelAt(first, "Text2");
    engine::Text* otherKey = LabelAt(second, "Text2");
    return key && otherKey && key->text == otherKey->text &&
           FirstColumnHolds(first) != FirstColumnHolds(second);
}

void DLVGameController::SelectObject(GameObject* selectedObject) {
    if (!selectedObject) return;
    GameObject* first = firstObject.Get();
    if (firstOfPair || !first) {
        PlayState(selectedObject, PAIR_SELECT);
        firstObject = selectedObject;
        firstOfPair = false;
        PlaySound(soundSelect);
        return;
    }
    if (first == selectedObject) {
        PlayState(selectedObject, PAIR_IDLE);
        firstOfPair = true;
        return;
    }
    if (IsMatch(*first, *selectedObject)) {
        if (selectedObject->GetComponent<engine::Animator>()) {
            PlayState(first, PAIR_CORRECT);
            PlayState(selectedObject, PAIR_CORRECT);
        }
        score += bonusPerLevel;
        tally.Done();
        RefreshScoreLabel(score);
        Lock(*first);
        Lock(*selectedObject);
        PlaySound(soundCorrect);
        if (--pairsLeft <= 0) StartRoutine("LevelUp", SEQUENCE_DELAY);
    } else {
        PlayState(first, PAIR_WRONG);
        PlayState(selectedObject, PAIR_WRONG);
        PlaySound(soundWrong);
        timeLeft -= MISS_PENALTY_SECONDS;
    }
    firstOfPair = true;
}

void DLVGameController::Lock(GameObject& button) {
    if (auto* press = button.GetComponent<engine::Button>()) {
        press->interactable = false;
        press->onClick.Clear();
    }
}

void DLVGameController::PlayState(GameObject* button, const char* state) {
    if (!button) return;
    if (auto* animator = button->GetComponent<engine::Animator>()) animator->Play(state);
}

void DLVGameController::PlaySound(const engine::AudioClipRef& clip) const {
    if (!clip || !soundSource) return;
    if (auto* source = soundSource->GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

// Takes the number to show instead of reading `score`, because Update passes a count that is still
// rising.
void DLVGameController::RefreshScoreLabel(float shown) {
    if (scoreText) scoreText->text = engine::ToText(shown);
}

void DLVGameController::ChangeScore(float changeValue) {
    score += changeValue;
    RefreshScoreLabel(score);
}

engine::Routine DLVGameController::LevelUp(float delay) {
    // The wait is listed for exactly as long as the routine is suspended. If the object is
    // disabled in between, the entry is still there for OnDisable to save.
    BeginWait("LevelUp", delay);
    co_await engine::WaitSeconds{delay};
    EndWait("LevelUp");
    // The old buttons are hidden, not destroyed; they remain in their groups, and only the handles
    // are dropped.
    for (auto& button : pairsArray)
        if (GameObject* go = button.Get()) go->SetActive(false);
    pairsArray.clear();
    // Only the list in play counts: a longer list of the other kind must not open empty levels.
    if (static_cast<size_t>(currentPair) < PairListSize()) {
        ++currentLevel;
        // With the defaults the levels grow 4, 6, 8 and then stay at 8; the lower bound keeps a
        // negative increase from giving a negative count.
        pairsCount = std::max(0, std::min(pairsCount + pairsIncrease, pairsMaximum));
        PlaySound(soundLevelUp);
        LayOutLevel(pairsType == IMAGE_TEXT);
    } else {
        // Victory waits once more, so its panel comes about a second after the last match: 0.5 for
        // this routine and 0.5 for the next.
        StartRoutine("Victory", SEQUENCE_DELAY);
    }
}

engine::Routine DLVGameController::GameOver(float delay) { return EndSequence(false, delay); }

engine::Routine DLVGameController::Victory(float delay) { return EndSequence(true, delay); }

engine::Routine DLVGameController::EndSequence(bool victory, float delay) {
    const char* name = victory ? "Victory" : "GameOver";
    isGameOver = true;
    tally.Finish(score);
    BeginWait(name, delay);
    co_await engine::WaitSeconds{delay};
    EndWait(name);
    if (GameObject* panel = (victory ? victoryCanvas : gameOverCanvas).Get()) {
        // A victory stores its score only where the panel shows both score lines.
        ShowEndPanel(*panel, victory ? "Tahniah" : "Tamat", victory);
        PlaySound(victory ? soundVictory : soundGameOver);
    }
}

void DLVGameController::ShowEndPanel(GameObject& panel, const char* title, bool requireBothLines) {
    minigames::ShowInterstitial(interstitial);
    SetTextAt(panel, "TextTitle", title);
    panel.SetActive(true);
    engine::Text* scoreLine = LabelAt(panel, "ScoreTexts/TextScore");
    engine::Text* highScoreLine = LabelAt(panel, "ScoreTexts/TextHighScore");
    if (requireBothLines && !(scoreLine && highScoreLine)) return;
    if (scoreLine) scoreLine->text = "Skor " + engine::ToText(score);
    // The record is updated before its line is written, so a score of 120 against a record of 100
    // shows 120 on both lines. An equal score writes nothing.
    if (score > highScore) {
        highScore = score;
        engine::Settings::SetFloat(HighScoreKey(), highScore);
    }
    if (highScoreLine) highScoreLine->text = "Skor Tertinggi " + engine::ToText(highScore);
}

void DLVGameController::Update() {
    const float frameTime = engine::Time::DeltaTime();
    // Moves the shown count a share of the way to the score: from 0 towards 10 with frames of 0.05
    // s it goes 5, then 7.5, which reads 8. The clamp stops a long frame from overshooting, and
    // rounding up lets the label reach the full score although the count only approaches it.
    if (score > scoreCount) {
        scoreCount += (score - scoreCount) * std::clamp(10 * frameTime, 0.0f, 1.0f);
        RefreshScoreLabel(std::ceil(scoreCount));
    }

    if (isGameOver) {
        if (engine::Input::GetButtonDown(confirmButton)) {
            Restart();
        } else if (engine::Input::GetButtonDown(pauseButton)) {
            MainMenu();
        }
        return;
    }

    if (GameObject* keyboardCursor = cursor.Get()) {
        if (engine::Input::GetAxisRaw("Horizontal") != 0 || engine::Input::GetAxisRaw("Vertical") != 0)
            keyboardCursor->SetActive(true);
        // Tested after the keys, so the pointer wins when both are used in one frame.
        if (PointerUsed()) keyboardCursor->SetActive(false);
        GameObject* selected = eventSystem ? eventSystem->CurrentSelectedGameObject() : nullptr;
        if (selected) keyboardCursor->Rect().SetPosition(selected->Rect().Position());
    }

    if (timeLeft > 0) timeLeft -= frameTime;
    // The end of the time is tested inside this block, so a scene without a "TimerIcon" object
    // counts down but never starts GameOver from here.
    if (timerIcon) {
        // 7.5 s left of 10 fills 0.75 of the bar; a total time of 0 is kept out of the division.
        if (timerBar) timerBar->fillAmount = time > 0 ? timeLeft / time : 0;
        // Rounded half to even, as the countdown reads; adding 0 turns −0 into 0.
        if (timerText) timerText->text = engine::ToText(std::nearbyint(timeLeft) + 0.0f);
        // EndSequence sets `isGameOver`, and from then on Update returns before it gets here.
        if (timeLeft <= 0) {
            StartRoutine("GameOver", SEQUENCE_DELAY);
            if (auto* animation = timerIcon->GetComponent<engine::Animation>()) animation->Play();
            PlaySound(soundTimeUp);
        }
    }

    if (engine::Input::GetButtonDown(pauseButton)) {
        // Reached after Pause(false), which leaves this object active. Pause(true) deactivates it
        // and its updates with it, so Unpause must then be called from elsewhere, such as the
        // pause menu.
        if (isPaused) {
            Unpause();
        } else {
            Pause(true);
        }
    }
}

void DLVGameController::Pause(bool showMenu) {
    isPaused = true;
    engine::Time::SetTimeScale(0);
    // Remembered before the menu opens, because the menu may move the selection.
    buttonBeforePause = eventSystem ? eventSystem->CurrentSelectedGameObject() : nullptr;
    if (showMenu) {
        if (pauseCanvas) pauseCanvas->SetActive(true);
        Owner()->SetActive(false);
    }
}

void DLVGameController::Unpause() {
    isPaused = false;
    engine::Time::SetTimeScale(1);
    if (pauseCanvas) pauseCanvas->SetActive(false);
    // Activating the object runs OnEnable, which restarts the interrupted sequences; the time
    // scale is already back to 1 by then.
    Owner()->SetActive(true);
    if (eventSystem) eventSystem->SetSelectedGameObject(buttonBeforePause.Get());
}

void DLVGameController::Restart() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (engine::Scene* active = scenes.GetActiveScene()) scenes.LoadScene(active->Name());
}

void DLVGameController::MainMenu() { engine::Engine::Current().Scenes().LoadScene(mainMenuLevelName); }

void DLVGameController::BeginWait(const char* name, float delay) {
    // Game time is recorded so that OnDisable can work out how much of the delay has passed.
    _waiting.push_back({name, delay, engine::Time::GameTime()});
}

void DLVGameController::EndWait(const char* name) {
    auto it = std::find_if(_waiting.begin(), _waiting.end(),
                           [name](const WaitingSequence& w) { return w.name == name; });
    if (it != _waiting.end()) _waiting.erase(it);
}

void DLVGameController::OnDisable() {
    // The engine ends the routines with the object; keep what they still had to wait for.
    const double now = engine::Time::GameTime();
    for (WaitingSequence& waiting : _waiting) {
        // A wait of 0.5 begun at 10.0 and cut off at 10.25 keeps 0.25; one that is already overdue
        // keeps 0 and not a negative delay.
        waiting.delay = std::max(0.0f, waiting.delay - static_cast<float>(now - waiting.startedAt));
        _suspended.push_back(std::move(waiting));
    }
    _waiting.clear();
}

void DLVGameController::OnEnable() {
    // The list is taken out before any routine starts, so a wait is resumed once, and a disable
    // during the restarts adds to an empty list. On the first enable there is nothing to resume.
    std::vector<WaitingSequence> resumed = std::move(_suspended);
    _suspended.clear();
    // The restarted routine lists itself again with the shorter delay, so repeated pauses keep
    // using up the same wait rather than beginning it anew.
    for (const WaitingSequence& waiting : resumed) StartRoutine(waiting.name, waiting.delay);
}

}  // namespace Dolvane
