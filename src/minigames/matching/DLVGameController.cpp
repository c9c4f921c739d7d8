#include "minigames/matching/DLVGameController.h"

#include <algorithm>
#include <any>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/Time.h"
#include "minigames/shared/Interstitial.h"
#include "minigames/shared/SceneActions.h"
#include "minigames/shared/ScoreCounter.h"

namespace Dolvane {

using engine::GameObject;

namespace {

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
    const float* delay = std::any_cast<float>(&argument);
    return delay ? *delay : 0.0f;
}

// The Fisher-Yates walk of the game: item i swaps with a uniform draw from i … n−1.
template <typename T>
void ShuffleInPlace(std::vector<T>& items) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        int j = engine::Random::Shared().Range(i, n);
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
}

}  // namespace

void DLVGameController::Awake() {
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
    minigames::ShowScore(scoreText.Get(), score);
    if (GameObject* found = engine::FindByName("LevelText"))
        levelText = found->GetComponent<engine::Text>();
    highScore = _end.Open(*this);
    minigames::Countdown::FindTimer(timerIcon, timerBar, timerText);
    cursor = engine::FindByName("Cursor");
    if (cursor) cursor->SetActive(false);

    timeLeft = time;
    soundSource = minigames::FindSoundSource(soundSourceTag);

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

// Only the list in play counts: a longer list of the other kind must not open empty levels.
bool DLVGameController::PairsRemain() const { return static_cast<size_t>(currentPair) < PairListSize(); }

void DLVGameController::LayOutLevel(bool imageText) {
    if (levelText) levelText->text = levelNamePrefix + " " + engine::ToText(currentLevel);
    GameObject* model = defaultButton.Get();
    const int listSize = static_cast<int>(imageText ? pairs->size() : pairsTextText->size());
    if (!model || listSize == 0) return;

    model->SetActive(false);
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
            if (eventSystem) eventSystem->SetSelectedGameObject(button);
            pairsArray[static_cast<size_t>(index++)] = button;
        }
        firstOfPair = true;
        ++currentPair;
        ++pairsLeft;
    }
    firstOfPair = true;
    MixColumns();
}

GameObject* DLVGameController::MakePairButton(GameObject& model, bool firstColumn,
                                               const SpriteRef& sprite,
                                               const Types::PairTextText* texts) {
    GameObject* group = (firstColumn ? firstGroup : secondGroup).Get();
    GameObject* button = model.Copy(model.Parent());
    if (group) {
        button->SetParent(group);
        button->Rect().localScale = model.Rect().localScale;
        button->Rect().SetPosition(model.Rect().Position());
    }
    if (auto* press = button->GetComponent<engine::Button>()) {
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
            SetTextAt(*button, "Text", sprite->Name());
            SetTextAt(*button, "Text2", "Text2");
        }
    } else {
        SetActiveAt(*button, "Image", false);
        SetActiveAt(*button, "Text", true);
        SetTextAt(*button, "Text", firstColumn ? texts->firstText : texts->secondText);
        SetTextAt(*button, "Text2", texts->firstText);
    }
    return button;
}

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
    return false;
}

bool DLVGameController::IsMatch(const GameObject& first, const GameObject& second) const {
    if (pairsType == IMAGE_TEXT) {
        auto pictureNamed = [](const GameObject& picture, const GameObject& name) {
            engine::Image* image = ImageAt(picture, "Image");
            engine::Text* label = LabelAt(name, "Text");
            return image && image->sprite && label && image->sprite->Name() == label->text;
        };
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
        minigames::ShowScore(scoreText.Get(), scoreCount);
        Lock(*first);
        Lock(*selectedObject);
        PlaySound(soundCorrect);
        if (--pairsLeft <= 0) {
            // The last pair of the list: the victory that follows is certain.
            if (!PairsRemain()) Decide();
            StartRoutine("LevelUp", SEQUENCE_DELAY);
        }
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
    minigames::PlaySound(soundSource, clip);
}

void DLVGameController::ChangeScore(float changeValue) {
    score += changeValue;
    minigames::ShowScore(scoreText.Get(), scoreCount);
}

engine::Routine DLVGameController::LevelUp(float delay) {
    co_await engine::WaitSeconds{delay};
    for (auto& button : pairsArray)
        if (GameObject* go = button.Get()) go->SetActive(false);
    pairsArray.clear();
    if (PairsRemain()) {
        ++currentLevel;
        pairsCount = std::max(0, std::min(pairsCount + pairsIncrease, pairsMaximum));
        PlaySound(soundLevelUp);
        LayOutLevel(pairsType == IMAGE_TEXT);
    } else {
        StartRoutine("Victory", SEQUENCE_DELAY);
    }
}

engine::Routine DLVGameController::GameOver(float delay) {
    return EndSequence(minigames::Ending::GameOver, delay);
}

engine::Routine DLVGameController::Victory(float delay) {
    return EndSequence(minigames::Ending::Victory, delay);
}

void DLVGameController::Decide() {
    tally.Finish(score);
    _end.Decide(score, highScore);
    _countdown.Hold();
}

engine::Routine DLVGameController::EndSequence(minigames::Ending ending, float delay) {
    isGameOver = true;
    Decide();
    co_await engine::WaitSeconds{delay};
    const bool victory = ending == minigames::Ending::Victory;
    if (GameObject* panel = (victory ? victoryCanvas : gameOverCanvas).Get()) {
        _end.ShowPanel(*panel, ending, score, highScore, interstitial);
        PlaySound(victory ? soundVictory : soundGameOver);
    }
}

void DLVGameController::Update() {
    const float frameTime = engine::Time::DeltaTime();
    if (minigames::CountUp(scoreCount, score, frameTime)) minigames::ShowScore(scoreText.Get(), scoreCount);

    if (isGameOver) {
        minigames::AnswerInputAfterTheEnd(*this, confirmButton, pauseButton, mainMenuLevelName);
        return;
    }

    minigames::MoveCursor(cursor.Get(), eventSystem.Get());

    _countdown.RunDown(timeLeft, true, frameTime);
    if (timerIcon) minigames::Countdown::Show(timerBar.Get(), timerText.Get(), timeLeft, time);
    if (_countdown.TimeIsUp(timeLeft, timerIcon.Get())) {
        StartRoutine("GameOver", SEQUENCE_DELAY);
        minigames::Countdown::PlayTimeUp(timerIcon.Get());
        PlaySound(soundTimeUp);
    }

    if (engine::Input::GetButtonDown(pauseButton)) {
        if (isPaused) {
            Unpause();
        } else {
            Pause(true);
        }
    }
}

minigames::PauseFields DLVGameController::PauseParts() {
    return {isPaused, buttonBeforePause, pauseCanvas.Get(), eventSystem.Get()};
}

void DLVGameController::Pause(bool showMenu) { minigames::PauseGame(*this, PauseParts(), showMenu, IsDecided()); }

void DLVGameController::Unpause() { minigames::ResumeGame(*this, PauseParts()); }

void DLVGameController::Restart() { minigames::Restart(*this); }

void DLVGameController::MainMenu() { minigames::MainMenu(mainMenuLevelName); }

}  // namespace Dolvane
