// The matching game's scenes, one per level description (MatchingLevels.h): the top bar with the
// pause button, the level caption, the score and the countdown bar; the two columns of pair
// cards with the model card they are copied from; the keyboard cursor; the pause panel and the
// two end panels with "Kembali" and "Main Lagi" (through the level loader), the sound switch; the
// sound source; and the controller with the level's pair list beside it.
//
// A pair card shows its state by more than colour, so that every pupil can tell them apart: a
// selected card grows and wears a thick frame, a matched card wears a green tick badge, a wrong
// pair shakes and wears a red cross badge for a moment before going back to idle.
#include "app/Matching.h"
#include "app/MatchingLevels.h"
#include "app/MenuLook.h"
#include "app/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "minigames/matching/DLVGameController.h"
#include "minigames/matching/DLVPairLists.h"
#include "minigames/matching/DLVSupport.h"

namespace ceria::app {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Dolvane::DLVGameController;

namespace {

constexpr float COLUMN_WIDTH = 500;
constexpr float COLUMN_TOP = 570;
constexpr float COLUMN_HEIGHT = 1510;
constexpr float COLUMN_SPACING = 18;
constexpr float CARD_WIDTH = 490;
constexpr float MAX_CARD_HEIGHT = 236;
// Picture cards may grow taller, so that a level of at most four pairs shows its pictures at
// 300 units or more, large enough to count the parts of a fraction on a phone.
constexpr float MAX_PICTURE_CARD_HEIGHT = 360;
constexpr float PICTURE_MARGIN = 12;
constexpr float LEAVE_DELAY = 0.5f;
constexpr const char* LOBBY_SCENE = "QM_StartMenu";

constexpr Color CARD_SELECTED = Color::Hex(0xD6ECFA);
constexpr Color CARD_CORRECT = Color::Hex(0xDDF2E0);
constexpr Color CARD_WRONG = Color::Hex(0xFADFDA);
constexpr Color FRAME = Color::Hex(0x2F7FC1);
constexpr Color CURSOR = Color::Hex(0xF28C28);
// Deep enough for a white label at 5 : 1, also when the highlight darkens it.
constexpr Color GREEN = Color::Hex(0x2E7D32);

// The card looks of one state: background colour, frame, badges, and scale or shake.
struct CardLook {
    Color card = Color::White();
    float frame = 0;
    float tick = 0;
    float cross = 0;
    float scale = 1;
    bool shake = false;
};

std::shared_ptr<engine::AnimationClip> CardClip(const char* name, const CardLook& look, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    const AnimatedProperty channels[] = {AnimatedProperty::ColorR, AnimatedProperty::ColorG,
                                         AnimatedProperty::ColorB};
    const float values[] = {look.card.r, look.card.g, look.card.b};
    for (int i = 0; i < 3; ++i) clip->SetCurve("", channels[i], {{0, values[i]}, {seconds, values[i]}});
    clip->SetCurve("Frame", AnimatedProperty::Opacity, {{0, look.frame}, {seconds, look.frame}});
    clip->SetCurve("Badge/Tick", AnimatedProperty::Opacity, {{0, look.tick}, {seconds, look.tick}});
    clip->SetCurve("Badge/Cross", AnimatedProperty::Opacity, {{0, look.cross}, {seconds, look.cross}});
    for (auto axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip->SetCurve("", axis, {{0, 1, engine::Ease::OutBack}, {0.15f, look.scale}, {seconds, look.scale}});
    if (look.shake) {
        clip->SetCurve("", AnimatedProperty::RotationZ,
                       {{0, 0}, {0.08f, -6}, {0.18f, 6}, {0.28f, -4}, {0.38f, 3}, {0.46f, 0}});
    } else {
        clip->SetCurve("", AnimatedProperty::RotationZ, {{0, 0}, {seconds, 0}});
    }
    return clip;
}

std::shared_ptr<const engine::AnimatorController> PairAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->states = {
            {DLVGameController::PAIR_IDLE, CardClip("PairIdle", {}, 0.15f), 1},
            {DLVGameController::PAIR_SELECT,
             CardClip("PairSelect", {.card = CARD_SELECTED, .frame = 1, .scale = 1.05f}, 0.15f), 1},
            {DLVGameController::PAIR_CORRECT,
             CardClip("PairCorrect", {.card = CARD_CORRECT, .tick = 1, .scale = 0.97f}, 0.15f), 1},
            {DLVGameController::PAIR_WRONG,
             CardClip("PairWrong", {.card = CARD_WRONG, .cross = 1, .shake = true}, 0.8f), 1},
        };
        // A wrong pair shows its cross for a moment, then the cards can be tried again.
        c->transitions = {{DLVGameController::PAIR_WRONG, DLVGameController::PAIR_IDLE, "", 1}};
        c->defaultState = DLVGameController::PAIR_IDLE;
        return c;
    }();
    return controller;
}

float CardHeight(const MatchingLevel& level) {
    const float rows = static_cast<float>(level.maximum);
    const float cap = level.IsPictureLevel() ? MAX_PICTURE_CARD_HEIGHT : MAX_CARD_HEIGHT;
    return std::min(cap, (COLUMN_HEIGHT - (rows - 1) * COLUMN_SPACING) / rows);
}

// The model card the controller copies; its own picture is named after no partner text.
GameObject* BuildModelCard(GameObject* canvas, float height, int fontSize) {
    engine::Image* card = MakeImage(canvas, "PairButton", Color::White(), {CARD_WIDTH, height});
    card->sprite = SpriteOf("ui/pair-card.svg", {CARD_WIDTH, height});
    GameObject* go = card->Owner();
    go->AddConfigured<engine::Button>([card](engine::Button& b) { b.targetGraphic = card; });
    go->AddConfigured<engine::Animator>([](engine::Animator& a) { a.controller = PairAnimatorController(); });
    engine::Image* frame = MakeImage(go, "Frame", FRAME, {CARD_WIDTH, height});
    frame->sprite = SpriteOf("ui/pair-frame.svg", {CARD_WIDTH, height});
    frame->raycastTarget = false;
    const float pictureSize = height - PICTURE_MARGIN;
    engine::Image* picture = MakeImage(go, "Image", Color::White(), {pictureSize, pictureSize});
    picture->sprite = SpriteOf("ui/square.svg", {pictureSize, pictureSize});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    MakeText(go, "Text", "", fontSize, palette::Ink, {CARD_WIDTH - 40, height - 12});
    MakeText(go, "Text2", "", 20, palette::Ink, {10, 10})->Owner()->SetActive(false);
    GameObject* badge = MakeElement(go, "Badge", {70, 70}, {CARD_WIDTH * 0.5f - 34, height * 0.5f - 30});
    for (const char* name : {"Tick", "Cross"}) {
        engine::Image* icon = MakeImage(badge, name, Color::White(), {70, 70});
        icon->sprite = SpriteOf(name == std::string("Tick") ? "icons/tick.svg" : "icons/cross.svg", {70, 70});
        icon->raycastTarget = false;
    }
    return go;
}

GameObject* BuildColumn(GameObject* canvas, const char* name, float x, float cardHeight) {
    GameObject* column = MakeElement(canvas, name, {COLUMN_WIDTH, COLUMN_HEIGHT},
                                     {x, COLUMN_TOP - COLUMN_HEIGHT * 0.5f});
    column->AddConfigured<engine::GridLayoutGroup>([cardHeight](engine::GridLayoutGroup& grid) {
        grid.cellSize = {CARD_WIDTH, cardHeight};
        grid.spacing = {0, COLUMN_SPACING};
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 1;
        // A small first level sits in the middle of the screen, not at the top.
        grid.childAlignment = engine::TextAnchor::MiddleCenter;
    });
    return column;
}

void BuildTimer(GameObject* canvas) {
    engine::Image* back = MakeImage(canvas, "TimerIcon", palette::Soft, {940, 56}, {0, 620});
    engine::Image* bar = MakeImage(back->Owner(), "Bar", palette::Accent, {940, 56});
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    MakeText(back->Owner(), "Text", "", 44, palette::Ink, {200, 56});
    // Time up: the bar pulses once.
    auto pulse = std::make_shared<engine::AnimationClip>();
    pulse->name = "TimeUp";
    for (auto axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        pulse->SetCurve("", axis, {{0, 1}, {0.15f, 1.08f}, {0.3f, 1}, {0.45f, 1.08f}, {0.6f, 1}});
    back->Owner()->AddConfigured<engine::Animation>([pulse](engine::Animation& a) {
        a.clip = pulse;
        a.playAutomatically = false;
    });
}

// A panel button that leaves through the level loader, after its click sound: to the lobby, or
// the same level again.
engine::Button* MakeLeaveButton(GameObject* parent, const char* name, const char* label, Vec2 position,
                                Color color, bool restart) {
    engine::Button* button = MakeButton(parent, name, label, {680, 170}, position, color);
    auto* loader = button->Owner()->AddConfigured<Dolvane::DLVLoadLevel>([](Dolvane::DLVLoadLevel& l) {
        l.loadDelay = LEAVE_DELAY;
        l.levelName = LOBBY_SCENE;
        l.soundLoad = engine::SynthesizedSounds::Get("click");
    });
    if (restart) {
        button->onClick += [loader] { loader->RestartLevel(); };
    } else {
        button->onClick += [loader] { loader->LoadLevel(); };
    }
    return button;
}

// Keyboard and pad users land on `button` when its panel opens.
void SelectOnOpen(engine::Button* button) {
    button->Owner()->Parent()->AddConfigured<Dolvane::DLVSelectButton>(
        [button](Dolvane::DLVSelectButton& aid) { aid.selectedButton = button->Owner(); });
}

GameObject* BuildPanelRoot(GameObject* canvas, const char* name, Vec2 cardSize) {
    GameObject* root = MakeFullScreen(canvas, name);
    MakeBackdrop(root);
    MakePanel(root, "Card", cardSize, {0, 0}, "");
    return root;
}

// The end panels: title, score lines, and the ways on.
GameObject* BuildEndPanel(GameObject* canvas, const char* name) {
    GameObject* root = BuildPanelRoot(canvas, name, {900, 1000});
    MakeText(root, "TextTitle", "", 110, palette::Ink, {820, 160}, {0, 330});
    GameObject* lines = MakeElement(root, "ScoreTexts", {820, 260}, {0, 110});
    MakeText(lines, "TextScore", "", 72, palette::Ink, {820, 110}, {0, 60});
    MakeText(lines, "TextHighScore", "", 60, palette::Ink, {820, 100}, {0, -60});
    SelectOnOpen(MakeLeaveButton(root, "MainLagiButton", "Main Lagi", {0, -150}, GREEN, true));
    MakeLeaveButton(root, "KembaliButton", "Kembali", {0, -350}, palette::Primary, false);
    return root;
}

GameObject* BuildPausePanel(GameObject* canvas, DLVGameController* controller) {
    GameObject* root = BuildPanelRoot(canvas, "PausePanel", {900, 1100});
    MakeText(root, "Title", "Jeda", 110, palette::Ink, {820, 160}, {0, 400});
    engine::Button* resume = MakeButton(root, "SambungButton", "Sambung", {680, 170}, {0, 210}, GREEN);
    resume->onClick += [controller] { controller->Unpause(); };
    SelectOnOpen(resume);
    MakeLeaveButton(root, "MainSemulaButton", "Main Lagi", {0, 20}, palette::Accent, true);
    MakeLeaveButton(root, "KembaliButton", "Kembali", {0, -170}, palette::Primary, false);
    // The sound switch keeps the volume all three mini-games share; it says whether it is on.
    engine::Button* sound = MakeButton(root, "SoundButton", "Bunyi", {680, 170}, {0, -360}, palette::Ink);
    auto* toggle = AddSoundSwitch<Dolvane::Types::DLVToggleSound>(sound, "Bunyi: Hidup", "Bunyi: Mati");
    sound->onClick += [toggle] { toggle->ToggleSound(); };
    return root;
}

void BuildTopBar(GameObject* canvas, const MatchingLevel& level, DLVGameController* controller) {
    engine::Button* pause = MakeButton(canvas, "PauseButton", "Jeda", {220, 120}, {-400, 860}, palette::Primary);
    pause->onClick += [controller] { controller->Pause(true); };
    MakeText(canvas, "LevelText", "", 64, palette::Ink, {360, 120}, {-40, 860});
    MakeText(canvas, "ScoreLabel", "Skor", 44, palette::Ink, {200, 60}, {380, 905});
    MakeText(canvas, "ScoreText", "0", 72, palette::Ink, {260, 90}, {380, 845});
    // The instruction takes at most two lines between the top bar and the time bar.
    engine::Text* title = MakeText(canvas, "Title", level.title, 52, palette::Ink, {1000, 140}, {0, 728});
    title->fontSize = LargestFittingFont({level.title}, title->fontStyle, title->Owner()->Rect().sizeDelta, 2, 52, 40);
    // Beside "Jeda": reads the instruction.
    MakeSpeakButton(canvas, "SpeakButton", {-225, 860}, {title}, 110);
}

void BuildLevelScene(engine::Scene& scene, const MatchingLevel& level) {
    scene.CreateRoot("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* sound = scene.CreateRoot("SoundSource");
    sound->SetTag("Sound");
    sound->AddComponent<engine::AudioSource>();

    GameObject* canvas = MakeCanvas(scene, "Game");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    // The controller sits on its own root, beside the board it lays out.
    GameObject* holder = scene.CreateRoot("GameController");
    holder->SetTag("GameController");
    auto* controller = holder->AddComponent<DLVGameController>();

    BuildTopBar(canvas, level, controller);
    BuildTimer(canvas);
    const float cardHeight = CardHeight(level);
    GameObject* first = BuildColumn(canvas, "FirstGroup", -(COLUMN_WIDTH * 0.5f + 12), cardHeight);
    GameObject* second = BuildColumn(canvas, "SecondGroup", COLUMN_WIDTH * 0.5f + 12, cardHeight);
    GameObject* model = BuildModelCard(canvas, cardHeight, level.IsPictureLevel() ? 56 : 54);
    engine::Image* cursor = MakeImage(canvas, "Cursor", CURSOR, {CARD_WIDTH + 24, cardHeight + 24});
    cursor->sprite = SpriteOf("ui/pair-frame.svg", {CARD_WIDTH + 24, cardHeight + 24});
    cursor->raycastTarget = false;
    GameObject* pause = BuildPausePanel(canvas, controller);
    GameObject* gameOver = BuildEndPanel(canvas, "GameOverPanel");
    GameObject* victory = BuildEndPanel(canvas, "VictoryPanel");

    controller->defaultButton = model;
    controller->firstGroup = first;
    controller->secondGroup = second;
    controller->pauseCanvas = pause;
    controller->gameOverCanvas = gameOver;
    controller->victoryCanvas = victory;
    controller->levelNamePrefix = "Tahap";
    controller->time = level.time;
    controller->pairsCount = level.pairsPerLevel;
    controller->pairsIncrease = level.increase;
    controller->pairsMaximum = level.maximum;
    controller->bonusPerLevel = level.bonusPerPair;
    controller->soundSelect = engine::SynthesizedSounds::Get("click");
    controller->soundCorrect = engine::SynthesizedSounds::Get("correct");
    controller->soundWrong = engine::SynthesizedSounds::Get("wrong");
    controller->soundTimeUp = engine::SynthesizedSounds::Get("time-up");
    controller->soundLevelUp = engine::SynthesizedSounds::Get("swap");
    controller->soundGameOver = engine::SynthesizedSounds::Get("wrong");
    controller->soundVictory = engine::SynthesizedSounds::Get("win");
    if (level.IsPictureLevel()) {
        holder->AddConfigured<Dolvane::DLVPairsImageText>([&](Dolvane::DLVPairsImageText& list) {
            list.pairs = level.Sprites(cardHeight - PICTURE_MARGIN);
        });
    } else {
        holder->AddConfigured<Dolvane::DLVPairsTextText>([&](Dolvane::DLVPairsTextText& list) {
            *list.pairsTextText = level.pairs;
        });
    }
}

void BuildMissingLevelScene(engine::Scene& scene) {
    scene.CreateRoot("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = MakeCanvas(scene, "Game");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    MakeText(canvas, "Message", "Maaf, permainan ini tidak dapat dibuka.", 64, palette::Ink,
             {960, 300}, {0, 200});
    engine::Button* back = MakeButton(canvas, "KembaliButton", "Kembali", {680, 170}, {0, -100}, palette::Primary);
    back->onClick += [] { engine::Engine::Current().Scenes().LoadScene(LOBBY_SCENE); };
}

}  // namespace

void BuildMatchingScene(engine::Scene& scene, const std::string& descriptionPath) {
    if (std::optional<MatchingLevel> level = LoadMatchingLevel(descriptionPath)) {
        BuildLevelScene(scene, *level);
    } else {
        BuildMissingLevelScene(scene);
    }
}

}  // namespace ceria::app
