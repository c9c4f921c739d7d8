// The quiz scene, built from a level description: the controller on the object tagged
// "GameController" with every element it finds by name, the start panel with the players slider
// (the game waits, frozen, until "Mula"), the pause button, the question panel with four answer
// buttons, and the end panels with "Kembali" to the lobby and "Main Lagi". A teacher's own list
// (QuestionSources) replaces the packaged one through the controller's address.
//
// A level with categories puts the category wheel on the start panel: each time the panel
// appears the wheel spins (on real time, as the panel stops the game's time) onto the next
// category and hands its list to the controller; "Mula" starts that category's game, whose
// victory panel offers "Seterusnya" back to the wheel, and the last category's game ends on the
// wheel's own victory panel.
#include "app/QuizScene.h"

#include <cmath>
#include <numbers>

#include "app/QuestionSources.h"
#include "app/UiBuild.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "minigames/quiz/PLMCategorySelector.h"
#include "minigames/quiz/PLMGameController.h"
#include "minigames/quiz/PLMSupport.h"
#include "minigames/quiz/types/QuizLevel.h"

namespace ceria::app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Pellamor::PLMGameController;
using Pellamor::Types::QuizLevel;

// Colours chosen for contrast: white text on these is at least 4.5 : 1, and so is ink on paper.
constexpr Color AnswerBlue = Color::Hex(0x1E5A87);
constexpr Color CorrectGreen = Color::Hex(0x2E7D32);
constexpr Color WrongRed = Color::Hex(0xB71C1C);
constexpr Color Paper = Color::Hex(0xFFFFFF);
constexpr Color Shade = Color::Hex(0x000000, 0.55f);
constexpr Color TabGrey = Color::Hex(0x8A96A3);
// Slice colours of the category wheel, light enough for ink names and icons (at least 4.5 : 1).
constexpr Color SliceColours[] = {Color::Hex(0xFFD166), Color::Hex(0x9AD1F5), Color::Hex(0xB8E6A8),
                                  Color::Hex(0xF7B2C4), Color::Hex(0xD7C4F2), Color::Hex(0xFFC9A3)};
constexpr float WHEEL_RADIUS = 300;

// Readable on a phone: question and answer text never below 60 units, an answer in at most two
// lines, a picture box of 300 units or more.
constexpr int SMALLEST_READABLE_FONT = 60;
// A teacher's list may hold a long word problem or answer that no readable size fits: it is then
// made smaller, down to this, and may take more lines, rather than spill over the score or the
// other buttons.
constexpr int SMALLEST_FONT_FOR_LONG_TEXTS = 32;
constexpr Vec2 QUESTION_PANEL{980, 650};
constexpr Vec2 ANSWER_BUTTON{470, 230};
constexpr float PICTURE_HEIGHT = 310;
constexpr float PICTURE_WIDTH = 420;
constexpr float TEXT_MARGIN = 20;

std::shared_ptr<engine::AnimationClip> ColourClip(const char* name, Color to, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->SetCurve("", engine::AnimatedProperty::ColorR, {{0, to.r}, {seconds, to.r}});
    clip->SetCurve("", engine::AnimatedProperty::ColorG, {{0, to.g}, {seconds, to.g}});
    clip->SetCurve("", engine::AnimatedProperty::ColorB, {{0, to.b}, {seconds, to.b}});
    return clip;
}

std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->SetCurve("", engine::AnimatedProperty::ScaleX, {{0, from, engine::Ease::OutQuad}, {seconds, to}});
    clip->SetCurve("", engine::AnimatedProperty::ScaleY, {{0, from, engine::Ease::OutQuad}, {seconds, to}});
    return clip;
}

engine::Animation* AddAnimation(GameObject* go, std::shared_ptr<const engine::AnimationClip> clip) {
    return go->AddConfigured<engine::Animation>([&](engine::Animation& a) {
        a.clip = std::move(clip);
        a.playAutomatically = false;
    });
}

// A button with its label as the child "Text" (the controller's and the pupil's name for it).
engine::Button* LabelledButton(GameObject* parent, const std::string& name, const std::string& label,
                               Vec2 size, Vec2 position, Color color, int fontSize = 64) {
    engine::Button* button = MakeButton(parent, name, label, size, position, {color, Color::White()});
    if (GameObject* text = button->Owner()->Find("Label")) {
        text->SetName("Text");
        text->GetComponent<engine::Text>()->fontSize = fontSize;
    }
    return button;
}

GameObject* Overlay(GameObject* canvas, const std::string& name) {
    GameObject* overlay = MakeFullScreen(canvas, name);
    overlay->AddConfigured<engine::Image>([](engine::Image& i) { i.color = Shade; });
    return overlay;
}

engine::Image* Panel(GameObject* parent, const std::string& name, Vec2 size, Vec2 position = {0, 0}) {
    engine::Image* panel = MakeImage(parent, name, Paper, size, position);
    panel->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/panel.svg", {512, 512}});
    return panel;
}

Pellamor::PLMLoadLevel* Loader(GameObject* go, const std::string& levelName, const engine::AudioClipRef& sound) {
    return go->AddConfigured<Pellamor::PLMLoadLevel>([&](Pellamor::PLMLoadLevel& loader) {
        loader.levelName = levelName;
        loader.soundLoad = sound;
        loader.loadDelay = 0.4f;
    });
}

// An end panel: title, score lines, and the two ways on.
GameObject* EndPanel(GameObject* canvas, const std::string& name, bool victory, PLMGameController& controller) {
    GameObject* overlay = Overlay(canvas, name);
    Panel(overlay, "Panel", {940, 1100});
    MakeText(overlay, "TextTitle", "", 120, palette::Ink, {900, 160}, {0, 400});
    GameObject* scores = MakeElement(overlay, "ScoreTexts", {900, 500}, {0, 60});
    MakeText(scores, "TextScore", "", 80, palette::Ink, {900, 110}, {0, 180});
    MakeText(scores, "TextHighScore", "", 60, palette::Ink, {900, 90}, {0, 80});
    if (victory) {
        MakeText(scores, "TextProgress", "", 60, palette::Ink, {900, 90}, {0, -10});
        MakeText(overlay, "TextResult", "", 44, palette::Ink, {880, 120}, {0, -130});
        GameObject* rows = MakeElement(scores, "Players", {900, 100}, {0, -300});
        rows->SetActive(false);  // the single-player level shows no table of players
    }
    engine::AudioClipRef click = engine::SynthesizedSounds::Get("click");
    auto* menu = LabelledButton(overlay, "MenuButton", "Kembali", {400, 160}, {-220, -430}, palette::Ink);
    auto* restart = LabelledButton(overlay, "RestartButton", "Main Lagi", {400, 160}, {220, -430}, CorrectGreen);
    auto* toLobby = Loader(menu->Owner(), controller.mainMenuLevelName, click);
    auto* again = Loader(restart->Owner(), "", click);
    menu->onClick += [toLobby] { toLobby->LoadLevel(); };
    restart->onClick += [again] { again->RestartLevel(); };
    return overlay;
}

// A question without its own time or bonus gets the level's.
Pellamor::QuestionDefaults LevelDefaults(const QuizLevel& level) {
    return {.time = level.timePerQuestion, .bonus = level.bonusPerQuestion};
}

std::optional<std::string> PackagedList(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) engine::Log::ErrorFormat("The question list {0} is not in the assets", path);
    return text;
}

std::vector<Pellamor::Question> PackagedQuestions(const QuizLevel& level, int buttons) {
    std::optional<std::string> text = PackagedList(level.list);
    if (!text) return {};
    Pellamor::ListReview review =
        Pellamor::ReviewQuestionList(*text, {.answerButtons = buttons, .defaults = LevelDefaults(level)});
    Pellamor::LogReview(review);
    if (const std::string fault = review.Fault(); !fault.empty()) engine::Log::ErrorFormat("{0}: {1}", level.list, fault);
    return std::move(review.playable);
}

// Heights on the start panel: the card, and the centres of the title, help, slider and button.
struct StartLayout {
    float card, title, help, slider, button;
};

engine::Vec2 Polar(float degrees, float radius) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// The wheel on the start panel and its selector, with one category per entry of the level. The
// model slice is a share of the circle centred on the top (the pointer's place) with its name
// there; its icon stands at the share's edge, where the selector's half-share turn brings it
// to the middle. The holder spins onto the chosen slice on real time whenever the panel shows.
Pellamor::PLMCategorySelector* CategoryWheel(engine::Scene& scene, GameObject* start, const QuizLevel& level) {
    const int count = static_cast<int>(level.categories.size());
    const float share = static_cast<float>(360 / count);  // the selector's whole-degree share
    GameObject* wheel = MakeElement(start, "CategoryWheel", {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS}, {0, -80});
    GameObject* holder = MakeElement(wheel, "WheelHolder", {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS});
    const auto circle = std::make_shared<engine::Sprite>(engine::Sprite{"ui/circle.svg", {256, 256}});
    MakeImage(holder, "Rim", palette::Ink, {2 * WHEEL_RADIUS + 24, 2 * WHEEL_RADIUS + 24})->sprite = circle;
    // What a played category's hidden slice leaves: a plain grey share.
    MakeImage(holder, "Face", palette::Soft, {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS})->sprite = circle;
    GameObject* turning = MakeElement(holder, "Wheel", {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS});
    GameObject* model = MakeElement(turning, "Category", {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS});
    engine::Image* slice = MakeImage(model, "Slice", Color::White(), {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS});
    slice->sprite = circle;
    slice->type = engine::ImageType::Filled;
    slice->fillMethod = engine::FillMethod::Radial360;
    slice->fillOrigin = 2;  // top
    slice->fillClockwise = false;
    slice->Owner()->Rect().SetRotationZ(-share / 2);
    engine::Image* icon = MakeImage(model, "Icon", Color::White(), {120, 120}, Polar(90 - share / 2, 110));
    icon->Owner()->Rect().SetRotationZ(-share / 2);
    MakeText(model, "Text", "", 60, palette::Ink, {300, 80}, {0, 210})->fontStyle = engine::FontStyle::Bold;
    MakeImage(wheel, "Hub", palette::Ink, {60, 60})->sprite = slice->sprite;
    MakeImage(wheel, "Pointer", Color::White(), {110, 110}, {0, WHEEL_RADIUS + 40})->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"ui/pointer.svg", {128, 128}});
    auto spin = std::make_shared<engine::AnimationClip>();
    spin->name = "WheelSpin";
    spin->SetCurve("WheelHolder", engine::AnimatedProperty::RotationZ, {{0, 720, engine::Ease::OutCubic}, {1.6f, 0}});
    AddAnimation(wheel, spin);
    wheel->AddConfigured<Pellamor::PLMAnimateUI>([&](Pellamor::PLMAnimateUI& a) { a.introAnimation = spin; });

    GameObject* holderOfCategories = scene.CreateRoot("Categories");
    std::vector<engine::Handle<Pellamor::Types::Category>> categories;
    for (int i = 0; i < count; ++i) {
        const Pellamor::Types::QuizCategory& described = level.categories[static_cast<size_t>(i)];
        GameObject* go = GameObject::Create(described.name, holderOfCategories);
        auto* category = go->AddConfigured<Pellamor::Types::Category>([&](Pellamor::Types::Category& c) {
            c.categoryName = described.name;
            c.categoryColor = SliceColours[static_cast<size_t>(i) % std::size(SliceColours)];
            if (!described.icon.empty())
                c.categoryIcon = std::make_shared<engine::Sprite>(engine::Sprite{described.icon, {128, 128}});
        });
        if (std::optional<std::string> text = PackagedList(described.list))
            category->LoadXml(*text, LevelDefaults(level));
        categories.emplace_back(category);
    }
    return start->AddConfigured<Pellamor::PLMCategorySelector>([&](Pellamor::PLMCategorySelector& s) {
        s.categories = std::move(categories);
        s.categoriesToVictory = count;
        s.randomize = level.randomizeCategories;
        s.soundVictory = engine::SynthesizedSounds::Get("win");
    });
}

// The labels whose size follows the level's texts.
struct FittedLabels {
    engine::Text* title;
    engine::Text* question;
    std::vector<engine::Text*> answers;
};

// Sizes the labels for every question the scene can ask, so that the longest question and answer
// of the level still fit: the question takes the whole panel, or the part above the picture box
// when the level has pictures, and the title stays on one line of the top bar.
void FitLabels(const FittedLabels& labels, const std::vector<const Pellamor::Question*>& questions) {
    std::vector<std::string> asked, answers;
    bool pictures = false;
    for (const Pellamor::Question* question : questions) {
        asked.push_back(question->question);
        pictures = pictures || question->image;
        if (question->answers)
            for (const Pellamor::Answer& answer : *question->answers) answers.push_back(answer.answer);
    }
    const float top = QUESTION_PANEL.y / 2 - TEXT_MARGIN;
    const float bottom = pictures ? -QUESTION_PANEL.y / 2 + TEXT_MARGIN + PICTURE_HEIGHT : -top;
    const Vec2 questionBox{QUESTION_PANEL.x - 2 * TEXT_MARGIN - 20, top - bottom};
    engine::RectTransform& questionRect = labels.question->Owner()->Rect();
    questionRect.sizeDelta = questionBox;
    questionRect.anchoredPosition = {0, (top + bottom) / 2};
    auto fit = [](const std::vector<std::string>& texts, engine::FontStyle style, Vec2 box, int lines, int largest) {
        const int readable = LargestFittingFont(texts, style, box, lines, largest, SMALLEST_READABLE_FONT);
        if (TextsFit(texts, style, box, lines, readable)) return readable;
        return LargestFittingFont(texts, style, box, 2 * lines, SMALLEST_READABLE_FONT, SMALLEST_FONT_FOR_LONG_TEXTS);
    };
    labels.question->fontSize = fit(asked, labels.question->fontStyle, questionBox, 8, 80);
    const Vec2 answerBox{ANSWER_BUTTON.x - 2 * TEXT_MARGIN, ANSWER_BUTTON.y - TEXT_MARGIN};
    const int answerFont = fit(answers, engine::FontStyle::Bold, answerBox, 2, 96);
    for (engine::Text* label : labels.answers) label->fontSize = answerFont;
    engine::RectTransform& title = labels.title->Owner()->Rect();
    labels.title->fontSize = LargestFittingFont({labels.title->text}, labels.title->fontStyle, title.sizeDelta, 1, 72, 44);
}

}  // namespace

void BuildQuizScene(engine::Scene& scene, const std::string& descriptionPath) {
    std::optional<QuizLevel> described;
    if (std::optional<std::string> text = engine::Resources::LoadText(descriptionPath))
        described = engine::FromJsonText<QuizLevel>(*text, descriptionPath);
    if (!described) engine::Log::ErrorFormat("The quiz level {0} cannot be read; a default level is used", descriptionPath);
    const QuizLevel level = described.value_or(QuizLevel{});

    GameObject* canvas = MakeCanvas(scene, "QuizCanvas");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });

    // The controller first, so the buttons below can bind to it.
    GameObject* controllerObject = scene.CreateRoot("GameController");
    controllerObject->SetTag("GameController");
    controllerObject->AddComponent<engine::AudioSource>();
    auto* controller = controllerObject->AddConfigured<PLMGameController>([&](PLMGameController& c) {
        if (level.categories.empty()) c.questions = PackagedQuestions(level, QUIZ_ANSWER_BUTTONS);
        c.questionLimit = level.questionLimit;
        c.lives = level.lives;
        c.numberOfPlayers = level.players;
        c.maximumMistakes = level.maximumMistakes;
        c.bonusLoss = level.bonusLoss;
        c.questionsPerGroup = level.questionsPerGroup;
        c.randomizeQuestions = level.randomizeQuestions;
        c.randomizeAnswers = level.randomizeAnswers;
        c.sortQuestions = level.sortQuestions;
        c.xmlWebAddress = QuestionSourceFor(scene.Name());
        c.questionDefaults = LevelDefaults(level);
        c.soundQuestion = engine::SynthesizedSounds::Get("click");
        c.soundCorrect = engine::SynthesizedSounds::Get("correct");
        c.soundWrong = engine::SynthesizedSounds::Get("wrong");
        c.soundTimeUp = engine::SynthesizedSounds::Get("time-up");
        c.soundGameOver = engine::SynthesizedSounds::Get("time-up");
        c.soundVictory = engine::SynthesizedSounds::Get("win");
        // Showing puts the answer colour back after a question that turned it green or red.
        auto show = ScaleClip("AnswerShow", 0.6f, 1, 0.2f);
        const auto blue = ColourClip("", AnswerBlue, 0.2f);
        for (const engine::CurveBinding& colour : blue->curves)
            show->SetCurve(colour.path, colour.property, colour.curve);
        c.animationShow = show;
        c.animationHide = ScaleClip("AnswerHide", 1, 0, 0.2f);
        c.animationCorrect = ColourClip("AnswerCorrect", CorrectGreen, 0.1f);
        c.animationWrong = ColourClip("AnswerWrong", WrongRed, 0.1f);
    });

    // Top bar: timer, title, sound and pause.
    engine::Image* timer = MakeImage(canvas, "TimerIcon", AnswerBlue, {160, 160}, {-430, 850});
    timer->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/circle.svg", {256, 256}});
    engine::Image* bar = MakeImage(timer->Owner(), "Bar", Color::Hex(0xF2A541), {130, 130});
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Radial360;
    bar->fillOrigin = 2;
    bar->sprite = timer->sprite;
    MakeImage(timer->Owner(), "Face", AnswerBlue, {100, 100})->sprite = timer->sprite;
    MakeText(timer->Owner(), "Text", "", 64, Color::White(), {160, 160})->fontStyle = engine::FontStyle::Bold;
    AddAnimation(timer->Owner(), ScaleClip("TimerPulse", 1.3f, 1, 0.4f));
    // The title has the bar between the timer and the sound button.
    engine::Text* title = MakeText(canvas, "Title", level.title, 72, palette::Ink, {520, 130}, {-65, 850});
    auto* sound = LabelledButton(canvas, "SoundButton", "Bunyi", {150, 130}, {290, 850}, AnswerBlue, 40);
    auto* toggle = sound->Owner()->AddComponent<Pellamor::Types::PLMToggleSound>();
    sound->onClick += [toggle] { toggle->ToggleSound(); };
    auto* pauseButton = LabelledButton(canvas, "PauseButton", "Rehat", {150, 130}, {450, 850}, AnswerBlue, 40);

    // Players, bonus and progress.
    GameObject* strip = MakeElement(canvas, "PlayersObject", {800, 150}, {-100, 690});
    strip->Rect().pivot = {0, 0.5f};
    static const Color playerColours[] = {Color::Hex(0x1E5A87), Color::Hex(0x8E2472), Color::Hex(0x2E6B30),
                                          Color::Hex(0x9A4A00)};
    for (int i = 0; i < 4; ++i) {
        GameObject* row = MakeElement(strip, "Player" + std::to_string(i + 1), {200, 150}, {100.0f + 200.0f * i, 0});
        row->Rect().anchorMin = row->Rect().anchorMax = {0, 0.5f};
        Pellamor::Player player;
        player.name = "Pemain " + std::to_string(i + 1);
        player.color = playerColours[i];
        player.nameText = MakeText(row, "Name", "", 40, palette::Ink, {200, 50}, {0, 50});
        player.scoreText = MakeText(row, "Score", "0", 56, palette::Ink, {200, 60}, {0, -5});
        MakeImage(row, "LivesBack", palette::Soft, {180, 24}, {0, -55});
        engine::Image* lifeBar = MakeImage(row, "Lives", Color::Hex(0xD84343), {180, 24}, {-90, -55});
        lifeBar->Owner()->Rect().pivot = {0, 0.5f};
        player.livesBar = lifeBar;
        controller->players.push_back(player);
    }
    GameObject* bonusObject = MakeElement(canvas, "BonusObject", {420, 100}, {0, 560});
    MakeText(bonusObject, "Caption", "Mata:", 48, palette::Ink, {200, 100}, {-90, 0});
    MakeText(bonusObject, "Text", "", 64, palette::Ink, {200, 100}, {90, 0})->fontStyle = engine::FontStyle::Bold;
    AddAnimation(bonusObject, ScaleClip("BonusPop", 1, 1.25f, 0.25f));
    controller->bonusObject = bonusObject;

    // A whole number of tabs wide, so that a resting strip shows no cut tab at the edges.
    GameObject* progressView = MakeElement(canvas, "ProgressView", {990, 100}, {0, 450});
    progressView->AddComponent<engine::RectMask2D>();
    GameObject* progress = MakeElement(progressView, "ProgressObject", {2000, 90}, {0, 0});
    progress->Rect().pivot = {0, 0.5f};
    progress->AddConfigured<engine::GridLayoutGroup>([](engine::GridLayoutGroup& grid) {
        grid.cellSize = {90, 90};
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid.constraintCount = 1;
        grid.startAxis = engine::GridLayoutGroup::Axis::Vertical;
    });
    engine::Image* tab = MakeImage(progress, "Tab", TabGrey, {80, 80});
    tab->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/circle.svg", {256, 256}});
    // Black numbers read on the grey, green and red of the tabs.
    MakeText(tab->Owner(), "Text", "", 40, Color::Black(), {80, 80})->fontStyle = engine::FontStyle::Bold;

    // The question panel: text, picture, follow-up and the continue button.
    engine::Image* questionPanel = Panel(canvas, "QuestionPanel", QUESTION_PANEL, {0, 70});
    GameObject* panel = questionPanel->Owner();
    auto* panelButton = panel->AddComponent<engine::Button>();
    panelButton->onClick += [controller] { controller->ShowLargerImage(); };
    engine::Text* questionText = MakeText(panel, "Text", "", 80, palette::Ink, {0, 0});
    // The picture sits below a short question, in a box stretched over part of the panel: a
    // close-up widens it by its offsets and the reveal brings them back to the box.
    engine::Image* picture = MakeImage(panel, "Image", Color::White(), {0, 0});
    picture->preserveAspect = true;
    const float middle = QUESTION_PANEL.x / 2;
    picture->Owner()->Rect().SetAnchors(
        {(middle - PICTURE_WIDTH / 2) / QUESTION_PANEL.x, TEXT_MARGIN / QUESTION_PANEL.y},
        {(middle + PICTURE_WIDTH / 2) / QUESTION_PANEL.x, (TEXT_MARGIN + PICTURE_HEIGHT) / QUESTION_PANEL.y});
    picture->Owner()->Rect().sizeDelta = {0, 0};
    MakeElement(panel, "Video", {400, 300});
    GameObject* followup = Panel(panel, "Followup", {900, 130}, {0, -245})->Owner();
    followup->GetComponent<engine::Image>()->color = Color::Hex(0xE8F5E9);
    MakeText(followup, "Note", "Jawapan yang betul berwarna hijau.", 44, palette::Ink, {860, 60}, {0, 25});
    MakeText(followup, "Text", "", 40, palette::Ink, {860, 50}, {0, -35});
    followup->SetActive(false);
    auto* next = LabelledButton(panel, "ButtonContinue", "Teruskan", {620, 160}, {0, -950}, CorrectGreen, 72);
    next->onClick += [controller] { controller->SkipQuestion(); };
    MakeElement(panel, "ButtonShare", {10, 10});
    controller->questionObject = panel;

    // Four answer buttons in two rows, tall enough for a two-line answer.
    const Vec2 slots[QUIZ_ANSWER_BUTTONS] = {{-245, -405}, {245, -405}, {-245, -665}, {245, -665}};
    FittedLabels fitted{title, questionText, {}};
    for (int i = 0; i < QUIZ_ANSWER_BUTTONS; ++i) {
        auto* answer = LabelledButton(canvas, "Answer" + std::to_string(i + 1), "", ANSWER_BUTTON, slots[i], AnswerBlue, 96);
        answer->colors.disabledColor = Color(0.85f, 0.85f, 0.85f, 1);
        if (auto* label = answer->Owner()->Find("Text")->GetComponent<engine::Text>()) {
            label->fontStyle = engine::FontStyle::Bold;
            fitted.answers.push_back(label);
        }
        AddAnimation(answer->Owner(), nullptr);
        answer->onClick += [controller, i] { controller->ChooseAnswer(i); };
        controller->answerObjects.emplace_back(answer->Owner());
    }

    // The picture viewer and the list-error panel.
    GameObject* viewer = Overlay(canvas, "LargerImage");
    MakeImage(viewer, "Image", Color::White(), {1000, 1000})->preserveAspect = true;
    MakeElement(viewer, "Video", {10, 10});
    auto* closeViewer = LabelledButton(viewer, "CloseButton", "Tutup", {400, 160}, {0, -640}, palette::Ink);
    closeViewer->onClick += [viewer = engine::Handle<GameObject>(viewer)] {
        if (viewer) viewer->SetActive(false);
    };
    controller->largerImageCanvas = viewer;
    GameObject* listError = Overlay(canvas, "ListErrorPanel");
    Panel(listError, "Panel", {940, 600});
    MakeText(listError, "Text", "Soalan tidak dapat dimuatkan.\n", 56, palette::Ink, {860, 400}, {0, 80});
    auto* errorBack = LabelledButton(listError, "MenuButton", "Kembali", {400, 160}, {0, -180}, palette::Ink);
    auto* errorLoader = Loader(errorBack->Owner(), controller->mainMenuLevelName, nullptr);
    errorBack->onClick += [errorLoader] { errorLoader->LoadLevel(); };
    controller->xmlLoadErrorCanvas = listError;

    controller->gameOverCanvas = EndPanel(canvas, "GameOverPanel", false, *controller);
    controller->victoryCanvas = EndPanel(canvas, "VictoryPanel", true, *controller);

    // Pause: time stands while the panel is up.
    GameObject* pausePanel = Overlay(canvas, "PausePanel");
    Panel(pausePanel, "Panel", {900, 700});
    MakeText(pausePanel, "Title", "Rehat", 110, palette::Ink, {800, 160}, {0, 200});
    auto* resume = LabelledButton(pausePanel, "ResumeButton", "Sambung", {600, 160}, {0, 0}, CorrectGreen);
    auto* leave = LabelledButton(pausePanel, "MenuButton", "Kembali", {600, 160}, {0, -200}, palette::Ink);
    auto* pause = pausePanel->AddConfigured<Pellamor::PLMPause>([](Pellamor::PLMPause& p) { p.pauseOnStart = false; });
    auto* leaveLoader = Loader(leave->Owner(), controller->mainMenuLevelName, nullptr);
    pausePanel->SetActive(false);
    engine::Handle<GameObject> pauseHandle(pausePanel);
    pauseButton->onClick += [pause, pauseHandle] {
        pause->Pause();
        if (pauseHandle) pauseHandle->SetActive(true);
    };
    resume->onClick += [pause, pauseHandle] {
        if (pauseHandle) pauseHandle->SetActive(false);
        pause->Resume();
    };
    leave->onClick += [leaveLoader] { leaveLoader->LoadLevel(); };

    // The start panel: frozen until "Mula", with the players slider and an intro on real time.
    const bool wheel = !level.categories.empty();
    std::vector<const Pellamor::Question*> asked;
    for (const Pellamor::Question& question : controller->questions) asked.push_back(&question);
    // With the wheel the card is taller and everything above the wheel moves up.
    const StartLayout place = wheel ? StartLayout{1580, 680, 530, 385, -580} : StartLayout{1100, 400, 230, 20, -250};
    GameObject* start = Overlay(canvas, "StartPanel");
    GameObject* card = Panel(start, "Panel", {940, place.card})->Owner();
    auto intro = ScaleClip("StartIntro", 0.7f, 1, 0.35f);
    AddAnimation(card, intro);
    card->AddConfigured<Pellamor::PLMAnimateUI>([&](Pellamor::PLMAnimateUI& a) { a.introAnimation = intro; });
    MakeText(start, "Title", level.title, 110, palette::Ink, {860, 160}, {0, place.title});
    MakeText(start, "Help",
             wheel ? "Roda memilih kategori soalan. Tekan Mula untuk menjawab."
                   : "Pilih jawapan yang betul sebelum masa tamat.",
             56, palette::Ink, {820, 160}, {0, place.help});
    GameObject* slider = MakeElement(start, "NumberOfPlayers", {760, 120}, {0, place.slider});
    MakeImage(slider, "Background", palette::Soft, {760, 40});
    GameObject* area = MakeElement(slider, "HandleSlideArea", {0, 0});
    area->Rect().SetAnchors({0, 0}, {1, 1});
    area->Rect().sizeDelta = {-200, 0};
    engine::Image* handle = MakeImage(area, "Handle", AnswerBlue, {260, 120});
    handle->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/button.svg", {768, 288}});
    MakeText(handle->Owner(), "Text", "", 44, Color::White(), {260, 120});
    auto* players = slider->AddConfigured<engine::Slider>([&](engine::Slider& s) {
        s.minValue = 1;
        s.maxValue = 4;
        s.wholeNumbers = true;
        s.handleRect = handle->Owner();
    });
    players->SetValueWithoutNotify(static_cast<float>(level.players));
    players->onValueChanged += [controller](float value) { controller->SetNumberOfPlayers(value); };
    auto* startPause = start->AddComponent<Pellamor::PLMPause>();
    auto* startButton = LabelledButton(start, "StartButton", "Mula", {600, 180}, {0, place.button}, CorrectGreen, 80);
    engine::Handle<GameObject> startHandle(start);
    if (wheel) {
        Pellamor::PLMCategorySelector* selector = CategoryWheel(scene, start, level);
        GameObject* finalVictory = EndPanel(canvas, "FinalVictoryPanel", true, *controller);
        finalVictory->SetActive(false);
        selector->victoryCanvas = finalVictory;
        for (const auto& category : selector->categories)
            if (const Pellamor::Types::Category* c = category.Get())
                for (const Pellamor::Question& question : c->questions) asked.push_back(&question);
        startButton->onClick += [startPause, selector, startHandle] {
            startPause->Resume();
            if (startHandle) startHandle->SetActive(false);
            selector->StartGame();
        };
        // A category's victory leads back to the wheel, which spins onto the next category.
        GameObject* victory = controller->victoryCanvas.Get();
        auto* next = LabelledButton(victory, "NextButton", "Seterusnya", {600, 160}, {0, -250}, CorrectGreen);
        next->onClick += [startPause, startHandle, victoryHandle = engine::Handle<GameObject>(victory)] {
            if (victoryHandle) victoryHandle->SetActive(false);
            if (startHandle) startHandle->SetActive(true);
            startPause->Pause();
        };
    } else {
        auto* starter = Loader(startButton->Owner(), "", nullptr);
        startButton->onClick += [startPause, starter, startHandle] {
            startPause->Resume();
            if (startHandle) startHandle->SetActive(false);
            starter->StartGame();
        };
    }
    controller->startCanvas = start;
    FitLabels(fitted, asked);
    // A teacher's list replaces the packaged one only when the game starts: fit it then.
    controller->OnQuestionsLoaded += [fitted, controller] {
        std::vector<const Pellamor::Question*> loaded;
        for (const Pellamor::Question& question : controller->questions) loaded.push_back(&question);
        FitLabels(fitted, loaded);
    };
}

}  // namespace ceria::app
