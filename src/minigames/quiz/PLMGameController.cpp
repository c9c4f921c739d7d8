#include "minigames/quiz/PLMGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/ContentFetch.h"
#include "engine/io/Settings.h"
#include "engine/ui/Layout.h"
#include "engine/core/SceneLookup.h"
#include "minigames/shared/Interstitial.h"

namespace Pellamor {

using engine::GameObject;

namespace {

// The share of the remaining distance to cover in this frame, for easing towards a target. At rate
// 10 a frame of 0.02 s gives 0.2; a frame of 0.1 s or longer is held at 1, so a slow frame lands
// on the target instead of passing it.
float Approach(float rate) { return std::clamp(rate * engine::Time::DeltaTime(), 0.0f, 1.0f); }

// An empty path means the label sits on `parent` itself. A missing parent, child or Text component
// gives null, which lets SetLabel skip labels that a scene does not have.
engine::Text* LabelAt(const GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    GameObject* go = path.empty() ? const_cast<GameObject*>(parent) : parent->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

void SetLabel(const GameObject* parent, std::string_view path, const std::string& text) {
    if (engine::Text* label = LabelAt(parent, path)) label->text = text;
}

void SetActive(const engine::Handle<GameObject>& go, bool active) {
    if (GameObject* target = go.Get()) target->SetActive(active);
}

// Plays `clip` on the object's Animation, adding it under its own name when missing.
void PlayClip(GameObject* go, const std::shared_ptr<const engine::AnimationClip>& clip, bool queued = false) {
    if (!go || !clip) return;
    auto* animation = go->GetComponent<engine::Animation>();
    if (!animation) return;
    // Both play calls below go by name, so the clip has to be on the Animation first. If one of
    // the same name is already there, that one is played.
    if (!animation->GetClip(clip->name)) animation->AddClip(clip, clip->name);
    if (queued)
        animation->PlayQueued(clip->name);
    else
        animation->Play(clip->name);
}

// The default clip of the object's Animation, forwards (speed 1) or backwards (-1).
void PlayDefault(GameObject* go, float speed) {
    auto* animation = go ? go->GetComponent<engine::Animation>() : nullptr;
    if (!animation || !animation->clip) return;
    // The speed belongs to the clip's state and is not passed to Play, so each call sets it anew:
    // AskQuestion plays the bonus display backwards and ChooseAnswer plays the same clip forwards.
    if (engine::AnimationState* state = animation->State(animation->clip->name)) state->speed = speed;
    animation->Stop();
    animation->Play();
}

void SetInteractable(GameObject* go, bool interactable) {
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->interactable = interactable;
}

}  // namespace

// Held in a function static, so the lists outlive the controller and its scene: after a Restart
// the same address is served from here without another fetch. The key is the text of
// xmlWebAddress.
std::map<std::string, std::vector<Question>>& PLMGameController::FetchedLists() {
    static std::map<std::string, std::vector<Question>> lists;
    return lists;
}

void PLMGameController::Awake() {
    RegisterRoutine("StartGame", [this](const std::any&) { return StartGameRoutine(); });
    RegisterMessage("StartGame", [this] { StartGame(); });
    RegisterMessage("SetQuestions", [this](const std::any& value) {
        // This form of any_cast gives null for another type, so a message whose value is not
        // exactly a vector of Question is ignored. ChooseAnswer below likewise accepts nothing but
        // an int.
        if (auto* list = std::any_cast<std::vector<Question>>(&value)) SetQuestions(*list);
    });
    RegisterMessage("ChooseAnswer", [this](const std::any& value) {
        if (auto* index = std::any_cast<int>(&value)) ChooseAnswer(*index);
    });
    RegisterMessage("SkipQuestion", [this] { SkipQuestion(); });
    RegisterMessage("ShowLargerImage", [this] { ShowLargerImage(); });
    RegisterMessage("Restart", [this] { Restart(); });
    RegisterMessage("MainMenu", [this] { MainMenu(); });
}

// ---- first frame ----

void PLMGameController::LoadInterstitial() {
    // The ad may arrive after this controller is gone, so the callback keeps a handle and looks it
    // up instead of capturing `this`.
    engine::Handle<PLMGameController> self(this);
    minigames::LoadInterstitial(interstitial, interstitialUnitId, [self](engine::InterstitialAdRef ad) {
        if (PLMGameController* controller = self.Get()) controller->interstitial = std::move(ad);
    });
}

void PLMGameController::Start() {
    LoadInterstitial();
    engine::Input::multiTouchEnabled = false;
    eventSystem = engine::EventSystem::Current();
    for (auto* panel : {&gameOverCanvas, &victoryCanvas, &largerImageCanvas, &xmlLoadErrorCanvas})
        SetActive(*panel, false);
    engine::Scene* scene = Owner()->GetScene();
    // The scene's name is part of the key, so scenes with different names keep separate high
    // scores.
    _highScoreKey = (scene ? scene->Name() : std::string()) + HIGH_SCORE_SUFFIX;
    highScore = engine::Settings::GetFloat(_highScoreKey, 0);

    timerIcon = engine::FindByName("TimerIcon");
    if (GameObject* bar = engine::FindByName("TimerIcon/Bar")) timerBar = bar->GetComponent<engine::Image>();
    if (GameObject* text = engine::FindByName("TimerIcon/Text")) timerText = text->GetComponent<engine::Text>();
    playersObject = engine::FindByName("PlayersObject");

    // Saved before SetNumberOfPlayers overwrites questionsPerGroup. Each later change multiplies
    // this base again: a base of 2 gives 6 for three players and then 4 for two, where multiplying
    // the last result would give 12.
    defaultQuestionsPerGroup = questionsPerGroup;
    SetNumberOfPlayers(static_cast<float>(numberOfPlayers));
    soundSource = engine::FindWithTag(soundSourceTag);

    SetLabel(bonusObject.Get(), "Text", "");
    if (GameObject* panel = questionObject.Get()) {
        SetLabel(panel, "Text", "");
        if (GameObject* go = panel->Find("ButtonContinue")) go->SetActive(false);
        if (GameObject* go = panel->Find("ButtonShare")) go->SetActive(false);
        imageObject = panel->Find("Image");
        videoObject = panel->Find("Video");
        textObject = panel->Find("Text");
        SetActive(imageObject, false);
        SetActive(videoObject, false);
        SetInteractable(panel, false);
    }
    for (auto& answer : answerObjects) {
        SetLabel(answer.Get(), "Text", "");
        SetActive(answer, false);
    }
    // With a start canvas the game waits until StartGame is called; without one it begins right
    // here, which is why this comes after all the lookups above.
    if (GameObject* start = startCanvas.Get())
        start->SetActive(true);
    else
        StartGame();
}

// ---- players ----

void PLMGameController::SetNumberOfPlayers(float setValue) {
    // The count arrives as a float and is rounded to the nearest whole number, so 2.9 means three
    // players and not two.
    numberOfPlayers = static_cast<int>(std::nearbyint(setValue));
    questionsPerGroup = numberOfPlayers * defaultQuestionsPerGroup;
    if (engine::Text* label = LabelAt(startCanvas.Get(), "NumberOfPlayers/HandleSlideArea/Handle/Text"))
        label->text = engine::ToText(numberOfPlayers) + " PLAYERS";
    UpdatePlayers();
}

void PLMGameController::RefreshScore(const Player& player) const {
    if (engine::Text* label = player.scoreText.Get()) label->text = engine::ToText(player.score);
}

void PLMGameController::UpdatePlayers() {
    numberOfPlayers = std::min(numberOfPlayers, static_cast<int>(players.size()));
    if (GameObject* strip = playersObject.Get()) {
        // Players who sit out get -1, below the 0 of those who play, so Victory's sort by score
        // puts them behind.
        for (size_t i = 0; i < players.size(); ++i)
            players[i].score = static_cast<int>(i) < numberOfPlayers ? 0.0f : -1.0f;
        for (size_t i = 0; i < strip->ChildCount(); ++i)
            strip->Child(i)->SetActive(static_cast<int>(i) < numberOfPlayers);
    }
    if (players.empty()) {
        engine::Log::Error("You cannot play the game without setting up at least one player in the Player Options list");
        return;
    }
    // Counts down so that currentPlayer is left at 0 and the first player begins.
    for (int i = numberOfPlayers - 1; i >= 0; --i) {
        currentPlayer = i;
        Player& player = players[static_cast<size_t>(i)];
        RefreshScore(player);
        player.lives = lives;
        if (engine::Text* name = player.nameText.Get()) {
            name->text = player.name;
            name->color = player.color;
        }
    }
    // The width of one life, which Update multiplies by the lives left: a bar 300 wide with 3
    // lives gives 100, and the bar shrinks towards 200 when one is lost. The check on lives avoids
    // a division by zero.
    if (engine::Image* bar = players[0].livesBar.Get(); bar && players[0].lives > 0)
        livesBarWidth = bar->Owner()->Rect().Size().x / players[0].lives;
}

// ---- lists ----

void PLMGameController::LoadXml(const std::string& xmlText) {
    ListReview review =
        ReviewQuestionList(xmlText, {.answerButtons = static_cast<int>(answerObjects.size()), .defaults = questionDefaults});
    const std::string fault = review.Fault();
    questions = std::move(review.playable);
    LogReview(review);
    _listFailed = !fault.empty();
    if (_listFailed) {
        ShowListError(fault, PupilListErrorText(review));
        return;
    }
    OnQuestionsLoaded.Invoke();
    if (!xmlWebAddress.empty()) FetchedLists()[xmlWebAddress] = questions;
}

void PLMGameController::SetQuestions(std::vector<Question> setValue) { questions = std::move(setValue); }

void PLMGameController::SetQuestionList() {
    // The group size that comes back replaces the one passed in, and AskQuestion steps through the
    // list with it, so this has to run before the first question of a game.
    questionsPerGroup = OrderQuestions(questions, randomizeQuestions, sortQuestions, questionsPerGroup);
}

void PLMGameController::ShowListError(const std::string& error, const std::string& shown) const {
    engine::Log::Error(error);
    GameObject* panel = xmlLoadErrorCanvas.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (engine::Text* label = LabelAt(panel, "Text")) label->text += shown;
}

engine::Routine PLMGameController::FetchList() {
    std::unique_ptr<engine::ContentFetch> fetch = engine::ContentFetch::Start(xmlWebAddress);
    const engine::ContentFetch* pending = fetch.get();
    engine::WaitUntil done([pending] { return pending->IsDone(); });
    co_await std::move(done);
    if (!fetch->Error().empty()) {
        // What failed is on the panel; the empty body would only add a second, vaguer fault.
        ShowListError(fetch->Error(), PupilListErrorText(fetch->Error()));
        _listFailed = true;
        co_return;
    }
    LoadXml(fetch->Text());
}

// ---- a game ----

void PLMGameController::StartGame() { StartRoutine(StartGameRoutine()); }

engine::Routine PLMGameController::StartGameRoutine() {
    isGameOver = false;
    questionNumber = 0;
    questionCount = 0;
    // A later game in the same scene (the category wheel's next category) counts afresh; without
    // this, a scene with no progress label would end its second game at the first ask.
    questionLimitCount = 0;
    correctAnswers = 0;
    tally.Begin();
    currentQuestion = firstQuestion - 2;
    questionLimit = std::clamp(questionLimit, 0, static_cast<int>(questions.size()));
    if (GameObject* strip = progressObject.Get() ? progressObject.Get() : engine::FindByName("ProgressObject")) {
        progressObject = strip;
        if (!progressTabObject) progressTabObject = strip->Find("Tab");
        if (GameObject* tab = progressTabObject.Get()) {
            // The tabs of an earlier game go, so a tab's place in the strip stays its number.
            for (engine::Handle<GameObject>& old : _progressTabs)
                if (GameObject* go = old.Get()) GameObject::DestroyImmediate(go);
            _progressTabs.clear();
            for (int i = 0; i < questionLimit; ++i) {
                GameObject* copy = tab->Copy(strip);
                copy->SetActive(true);
                copy->Rect().localScale = {1, 1, 1};
                copy->Rect().SetLocalPosition({1, 1, 1});
                SetLabel(copy, "Text", engine::ToText(i + 1));
                _progressTabs.emplace_back(copy);
            }
            if (auto* grid = strip->GetComponent<engine::GridLayoutGroup>()) progressTabSize = grid->cellSize.x;
            tab->SetActive(false);
        }
        progressTextObject = strip->Find("Text");
        if (GameObject* label = progressTextObject.Get()) {
            questionLimitCount = 0;
            SetLabel(label, "", engine::Format("0/{0}", questionLimit));
        }
    }
    _listFailed = false;
    if (!xmlWebAddress.empty()) {
        auto fetched = FetchedLists().find(xmlWebAddress);
        if (fetched == FetchedLists().end() || fetched->second.empty())
            co_await FetchList();
        else
            questions = fetched->second;
    }
    if (_listFailed) co_return;  // the error is logged and its panel stays up
    co_await engine::WaitFixedStep{};
    SetQuestionList();
    StartRoutine(AskQuestion());
}

// Null before the first question and past the end of the list; AskQuestion takes a null after its
// step as the end of the game. The pointer leads into `questions`, so it must not be kept while
// that list is replaced.
Question* PLMGameController::Current() {
    if (currentQuestion < 0 || currentQuestion >= static_cast<int>(questions.size())) return nullptr;
    return &questions[static_cast<size_t>(currentQuestion)];
}

void PLMGameController::Select(GameObject* target) const {
    if (engine::EventSystem* events = eventSystem.Get()) events->SetSelectedGameObject(target);
}

void PLMGameController::RefreshBonus() const { SetLabel(bonusObject.Get(), "Text", engine::ToText(bonus)); }

void PLMGameController::PlaySound(const engine::AudioClipRef& clip) const {
    GameObject* holder = soundSource.Get();
    auto* source = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (clip && source) source->PlayOneShot(clip);
}

engine::Routine PLMGameController::AskQuestion() {
    // ResetQuestion still comes here after the last life is lost, and this check ends the chain.
    if (isGameOver) co_return;
    askingQuestion = true;
    const bool groupJump = StepToNextQuestion(questions, currentQuestion, questionCount, questionsPerGroup);
    GameObject* panel = questionObject.Get();
    auto* panelAnimation = panel ? panel->GetComponent<engine::Animation>() : nullptr;
    if (animationQuestion && panelAnimation) {
        PlayClip(panel, animationQuestion);
        // Waits for half the length of the Animation's default clip, or not at all without one, so
        // the old question stays on the panel until then and the new text goes in partway.
        float half = panelAnimation->clip ? panelAnimation->clip->Length() * 0.5f : 0.0f;
        co_await engine::WaitSeconds{half};
    }
    if (groupJump) questionCount = 0;

    // A limit of 0 switches the count off, and the game runs to the end of the list. With a limit
    // of 10 the tenth call still asks; the eleventh counts 11 and ends in Victory. The ad on this
    // path needs a limit above 5.
    if (questionLimit > 0) {
        ++questionLimitCount;
        SetLabel(progressTextObject.Get(), "", engine::Format("{0}/{1}", questionLimitCount, questionLimit));
        if (questionLimitCount > questionLimit) {
            if (questionLimit > 5) ShowInterstitial();
            StartRoutine(Victory(0));
            co_return;
        }
    }
    // Running out of questions is a victory as well; here the ad does not depend on the limit.
    Question* question = Current();
    if (!question) {
        ShowInterstitial();
        StartRoutine(Victory(0));
        co_return;
    }

    SetLabel(panel, "Text", question->question);
    SetActive(videoObject, false);
    if (question->image) {
        if (GameObject* image = imageObject.Get()) {
            image->SetActive(true);
            if (auto* picture = image->GetComponent<engine::Image>()) picture->sprite = question->image;
            // Pushes the picture's edges out past its frame on all four sides, 50 units each for a
            // zoom of 50, so that just the middle shows large. RevealImage brings the offsets back
            // to 0.
            if (imageCloseupZoom > 0) {
                image->Rect().SetOffsetMin({-imageCloseupZoom, -imageCloseupZoom});
                image->Rect().SetOffsetMax({imageCloseupZoom, imageCloseupZoom});
            }
        }
        SetInteractable(panel, true);
    } else {
        SetActive(imageObject, false);
        SetInteractable(panel, false);
    }

    timeLeft = question->time;
    for (auto& answer : answerObjects) SetLabel(answer.Get(), "Text", "");
    // Shuffles the answers themselves, each with its isCorrect flag, so a button's index and its
    // answer's index stay the same.
    if (randomizeAnswers && question->answers) Shuffle(*question->answers);
    const size_t count = question->AnswerCount();
    // Each button is switched on and made clickable again, since the last question may have left
    // it disabled. Buttons beyond the answers are then hidden: with four buttons and three answers
    // the fourth goes.
    for (size_t i = 0; i < answerObjects.size(); ++i) {
        GameObject* button = answerObjects[i].Get();
        if (!button) continue;
        button->SetActive(true);
        PlayClip(button, animationShow);
        SetInteractable(button, true);
        if (i < count)
            SetLabel(button, "Text", (*question->answers)[i].answer);
        else
            button->SetActive(false);
    }

    // `bonus` still holds what was left of the previous question's, so this must come before the
    // assignment. With 300 left over and a question worth 100, the group's count starts again.
    if (bonus > question->bonus) questionCount = 0;
    bonus = question->bonus;
    if (GameObject* display = bonusObject.Get(); display && display->GetComponent<engine::Animation>()) {
        PlayDefault(display, -1);
        RefreshBonus();
    }
    // Set after timeLeft has the new question's time, because Update takes a running timer at 0 or
    // below as time up.
    timerRunning = true;
    // With the keyboard in use the first answer is selected so the arrows have a place to start
    // from; otherwise the old selection is cleared.
    Select(keyboardControls && !answerObjects.empty() ? answerObjects[0].Get() : nullptr);
    PlaySound(soundQuestion);
}

void PLMGameController::ChooseAnswer(int answerIndex) {
    Question* question = Current();
    if (!askingQuestion || !question || answerIndex < 0 ||
        answerIndex >= static_cast<int>(question->AnswerCount()) ||
        answerIndex >= static_cast<int>(answerObjects.size()))
        return;
    GameObject* button = answerObjects[static_cast<size_t>(answerIndex)].Get();
    GameObject* strip = progressObject.Get();
    GameObject* tab = strip && progressTabObject ? strip->Child(static_cast<size_t>(questionLimitCount)) : nullptr;
    auto colourTab = [tab](engine::Color colour) {
        if (auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr) image->color = colour;
    };
    if ((*question->answers)[static_cast<size_t>(answerIndex)].isCorrect) {
        tally.Right();
        ++questionCount;
        PlayClip(button, animationCorrect);
        if (strip) {
            colourTab({0, 1, 0, 1});
            ++correctAnswers;
        }
        PlayDefault(bonusObject.Get(), 1);
        players[static_cast<size_t>(currentPlayer)].scoreCount += bonus;
        PlaySound(soundCorrect);
        ShowResult(true);
        return;
    }
    PlayClip(button, animationWrong);
    SetInteractable(button, false);
    colourTab({1, 0, 0, 1});
    bonus *= bonusLoss;
    RefreshBonus();
    ++mistakeCount;
    tally.Wrong();
    if (mistakeCount >= maximumMistakes) {
        bonus = 0;
        RefreshBonus();
        players[static_cast<size_t>(currentPlayer)].lives -= 1;
        ShowResult(false);
    } else if (playInTurns && numberOfPlayers >= 2) {
        ShowResult(false);
    }
    PlaySound(soundWrong);
}

void PLMGameController::ShowResult(bool /*isCorrectAnswer*/) {
    // These three close the question: Update stops the clock, ChooseAnswer refuses further
    // answers, and the next question starts without mistakes.
    timerRunning = false;
    askingQuestion = false;
    mistakeCount = 0;
    SetActive(largerImageCanvas, false);
    GameObject* panel = questionObject.Get();
    SetInteractable(panel, false);
    if (imageCloseupZoom > 0 && imageObject) StartRoutine(RevealImage(1));
    Question* question = Current();
    if (!question) return;
    if (!question->followup.empty()) {
        StartRoutine(ResetQuestion(0.5f));
        return;
    }
    if (panel) {
        if (GameObject* followup = panel->Find("Followup")) {
            followup->SetActive(true);
            SetLabel(followup, "Text", question->followup);
        }
        if (GameObject* go = panel->Find("ButtonContinue")) go->SetActive(true);
    }
    const size_t count = std::min(question->AnswerCount(), answerObjects.size());
    for (size_t i = 0; i < count; ++i) {
        if ((*question->answers)[i].isCorrect)
            Select(answerObjects[i].Get());
        else
            SetInteractable(answerObjects[i].Get(), false);
    }
}

// Eases the zoomed picture back into its frame for about `revealTime` seconds. It does nothing
// without a zoom, where the offsets were not changed.
engine::Routine PLMGameController::RevealImage(float revealTime) {
    GameObject* image = imageObject.Get();
    if (imageCloseupZoom <= 0 || !image) co_return;
    engine::Handle<GameObject> picture(image);
    while (revealTime > 0) {
        revealTime -= engine::Time::DeltaTime();
        co_await engine::WaitFixedStep{};
        // The picture may be destroyed during the wait, so the handle is tested after every one
        // before it is used.
        if (!picture) co_return;
        const float t = Approach(10);
        picture->Rect().SetOffsetMin(engine::Vec2::Lerp(picture->Rect().OffsetMin(), {0, 0}, t));
        picture->Rect().SetOffsetMax(engine::Vec2::Lerp(picture->Rect().OffsetMax(), {0, 0}, t));
    }
    if (!picture) co_return;
    // Easing covers a share of what remains and may stop short, so the last step sets the exact
    // values.
    picture->Rect().SetOffsetMin({0, 0});
    picture->Rect().SetOffsetMax({0, 0});
}

void PLMGameController::SkipQuestion() {
    if (GameObject* panel = questionObject.Get()) {
        if (GameObject* followup = panel->Find("Followup")) followup->SetActive(false);
        if (GameObject* go = panel->Find("ButtonContinue")) go->SetActive(false);
    }
    const Player& player = players[static_cast<size_t>(currentPlayer)];
    // Running out of lives ends the game just for a player who has a lives bar. GameOver raises
    // isGameOver before its own wait, so the ResetQuestion started below still clears the answers
    // but asks nothing more.
    if (player.livesBar && player.lives <= 0) {
        ShowInterstitial();
        StartRoutine(GameOver(1));
    }
    StartRoutine(ResetQuestion(0.5f));
}

engine::Routine PLMGameController::ResetQuestion(float delay) {
    if (Question* question = Current()) {
        const size_t count = std::min(question->AnswerCount(), answerObjects.size());
        // The flags are copied before the first wait, so nothing after it reads the question,
        // which a new list could have replaced by then.
        std::vector<bool> correct(count);
        for (size_t i = 0; i < count; ++i) correct[i] = (*question->answers)[i].isCorrect;
        // The wrong answers go first, all together. Each right one then stays selected for half a
        // second before it goes, so with one right answer and a delay of 0.5 the next question
        // comes after a second.
        for (size_t i = 0; i < count; ++i)
            if (!correct[i]) PlayClip(answerObjects[i].Get(), animationHide, true);
        for (size_t i = 0; i < count; ++i) {
            if (!correct[i]) continue;
            Select(answerObjects[i].Get());
            co_await engine::WaitSeconds{0.5f};
            PlayClip(answerObjects[i].Get(), animationHide);
        }
    }
    co_await engine::WaitSeconds{delay};
    // Passes the turn round the players in the game: with three of them the index runs 0, 1, 2 and
    // back to 0.
    if (numberOfPlayers >= 1 && playInTurns) currentPlayer = (currentPlayer + 1) % numberOfPlayers;
    Select(nullptr);
    StartRoutine(AskQuestion());
}

void PLMGameController::ShowLargerImage() {
    GameObject* viewer = largerImageCanvas.Get();
    if (!viewer) return;
    // The viewer stays open until something closes it; ShowResult does so when the question ends.
    viewer->SetActive(true);
    Question* question = Current();
    if (!question || !question->image) return;
    if (GameObject* video = viewer->Find("Video")) video->SetActive(false);
    if (GameObject* image = viewer->Find("Image")) {
        image->SetActive(true);
        if (auto* picture = image->GetComponent<engine::Image>()) picture->sprite = question->image;
    }
}

// ---- the frame ----

void PLMGameController::Update() {
    if (GameObject* strip = progressObject.Get()) {
        float target = progressTabSize * (0.5f - static_cast<float>(questionLimitCount));
        strip->Rect().anchoredPosition.x += (target - strip->Rect().anchoredPosition.x) * Approach(10);
    }
    if (players.empty()) return;
    Player& player = players[static_cast<size_t>(std::clamp(currentPlayer, 0, static_cast<int>(players.size()) - 1))];
    GameObject* strip = playersObject.Get();
    GameObject* display = bonusObject.Get();
    if (strip && display && player.nameText &&
        player.nameText->Rect().Position().x != display->Rect().Position().x) {
        float target = -200.0f * static_cast<float>(currentPlayer) - 100.0f;
        strip->Rect().anchoredPosition.x += (target - strip->Rect().anchoredPosition.x) * Approach(10);
    }
    if (player.score < player.scoreCount) {
        player.score = std::ceil(player.score + (player.scoreCount - player.score) * Approach(10));
        RefreshScore(player);
    }
    if (engine::Image* bar = player.livesBar.Get()) {
        engine::RectTransform& rect = bar->Owner()->Rect();
        float width = rect.Size().x;
        rect.SetSize({width + (player.lives * livesBarWidth - width) * Approach(8), rect.Size().y});
    }
    if (isGameOver) return;

    if (!keyboardControls && (engine::Input::GetAxisRaw("Horizontal") != 0 || engine::Input::GetAxisRaw("Vertical") != 0)) {
        keyboardControls = true;
        engine::EventSystem* events = eventSystem.Get();
        if (askingQuestion && events && !events->firstSelectedGameObject && !answerObjects.empty())
            Select(answerObjects[0].Get());
    }
    if (engine::Input::GetAxisRaw("Mouse X") != 0 || engine::Input::GetAxisRaw("Mouse Y") != 0 ||
        engine::Input::GetMouseButtonDown(0) || engine::Input::TouchCount() > 0)
        keyboardControls = false;

    if (timeLeft > 0 && timerRunning) timeLeft -= engine::Time::DeltaTime();
    GameObject* icon = timerIcon.Get();
    if (!icon) return;
    Question* question = Current();
    if (engine::Image* bar = timerBar.Get()) {
        if (timerRunning && question && question->time > 0)
            bar->fillAmount = timeLeft / question->time;
        else
            bar->fillAmount += (1 - bar->fillAmount) * Approach(10);
    }
    if (engine::Text* label = timerText.Get())
        label->text = timerRunning ? engine::ToText(static_cast<int>(std::nearbyint(timeLeft))) : std::string();
    if (timeLeft <= 0 && timerRunning) {
        player.lives -= 1;
        PlayDefault(icon, 1);
        PlaySound(soundTimeUp);
        tally.Wrong();
        ShowResult(false);
    }
}

// ---- the end ----

void PLMGameController::ShowInterstitial() { minigames::ShowInterstitial(interstitial); }

void PLMGameController::StoreHighScore(float score) {
    tally.Finish(score);
    if (score <= highScore) return;
    highScore = score;
    engine::Settings::SetFloat(_highScoreKey, highScore);
    engine::Settings::Save();
}

engine::Routine PLMGameController::GameOver(float delay) {
    // Raised before the wait, so no question is asked and no life is lost to the timer while the
    // panel is still to come.
    isGameOver = true;
    co_await engine::WaitSeconds{delay};
    GameObject* panel = gameOverCanvas.Get();
    if (!panel) co_return;
    SetLabel(panel, "TextTitle", "Tamat");
    panel->SetActive(true);
    // This is the score as shown, which Update goes on counting up during the delay.
    const float score = players[static_cast<size_t>(currentPlayer)].score;
    if (engine::Text* line = LabelAt(panel, "ScoreTexts/TextScore")) {
        line->text = "Skor " + engine::ToText(score);
    }
    // Stored before the line below is written, so a new record already appears there.
    StoreHighScore(score);
    SetLabel(panel, "ScoreTexts/TextHighScore", "Skor Tertinggi " + engine::ToText(highScore));
    PlaySound(soundGameOver);
}

engine::Routine PLMGameController::Victory(float delay) {
    isGameOver = true;
    co_await engine::WaitSeconds{delay};
    GameObject* panel = victoryCanvas.Get();
    if (!panel) co_return;
    panel->SetActive(true);
    engine::Text* scoreLine = LabelAt(panel, "ScoreTexts/TextScore");
    engine::Text* highLine = LabelAt(panel, "ScoreTexts/TextHighScore");
    if (scoreLine && highLine) {
        SetLabel(panel, "TextTitle", "Tahniah");
        const float score = players[static_cast<size_t>(currentPlayer)].score;
        scoreLine->text = "Skor " + engine::ToText(score);
        StoreHighScore(score);
        highLine->text = "Skor Tertinggi " + engine::ToText(highScore);
    }
    if (GameObject* rows = panel->Find("ScoreTexts/Players")) {
        // Reorders `players` itself, so indexes change their meaning from here on; the single
        // score above is read through currentPlayer before that.
        std::sort(players.begin(), players.end(), [](const Player& a, const Player& b) { return a.score > b.score; });
        const int shown = std::min(numberOfPlayers, static_cast<int>(players.size()));
        // Counts those level with the top score: 300, 300 and 100 give two winners. Players who
        // sit out are kept from it by `shown`.
        int winners = 0;
        while (winners < shown && players[static_cast<size_t>(winners)].score == players[0].score) ++winners;
        for (size_t i = 0; i < rows->ChildCount(); ++i) {
            GameObject* row = rows->Child(i);
            if (static_cast<int>(i) >= shown) {
                row->SetActive(false);
                continue;
            }
            const Player& player = players[i];
            if (auto* name = row->GetComponent<engine::Text>()) {
                name->text = player.name;
                name->color = player.color;
            }
            if (row->ChildCount() > 0) SetLabel(row->Child(0), "", engine::ToText(player.score));
            // The icon needs a score above 0 as well as a place among the winners, so a game in
            // which nobody scored marks no one.
            if (GameObject* icon = row->Find("WinnerIcon"))
                icon->SetActive(!(player.score <= 0 || static_cast<int>(i) >= winners));
        }
        std::string result;
        if (winners == 1) {
            result = players[0].name + " wins with " + engine::ToText(players[0].score) + " points!";
        } else if (winners > 1) {
            // The loop names the winners from the last back to the second, and the first follows
            // after "and": with Ann ahead of Ben in the list, both on 300, it reads "It's a draw
            // between Ben, and Ann, each with 300 points!".
            result = "It's a draw between ";
            for (int i = winners - 1; i >= 1; --i) result += players[static_cast<size_t>(i)].name + ", ";
            result += "and " + players[0].name + ", each with " + engine::ToText(players[0].score) + " points!";
        }
        SetLabel(panel, "TextResult", result);
    }
    if (GameObject* progress = panel->Find("ScoreTexts/TextProgress"))
        SetLabel(progress, "", engine::Format("{0}/{1}", correctAnswers, questionLimit));
    PlaySound(soundVictory);
}

void PLMGameController::Restart() {
    // Loading the scene anew resets the controller's fields, while the lists in FetchedLists stay.
    if (engine::Scene* scene = Owner()->GetScene()) engine::Engine::Current().Scenes().LoadScene(scene->Name());
}

void PLMGameController::MainMenu() { engine::Engine::Current().Scenes().LoadScene(mainMenuLevelName); }

}  // namespace Pellamor
