// The word scenes: one builder for every word level, filled from the level's description under
// assets/levels/words/ and the word list it names. The scene carries every element the
// controller finds by name (score, level caption, timer, hints, the letter grid with its model
// tile), a start panel, a pause panel, the game-over and victory panels with "Kembali" to the
// lobby and "Main Lagi", the sound toggle and the game's sounds.
//
// Tiles are sized for a child's finger: the grid is drawn at twice its own scale, so the
// sentence cells the controller sets (300 × 60 grid units) are 600 × 120 on the reference
// screen, one word to a row, with the word in large type.
#include <algorithm>

#include "app/AppScenes.h"
#include "app/MenuLook.h"
#include "app/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "minigames/words/RVKGameController.h"
#include "minigames/words/RVKSupport.h"
#include "minigames/words/RVKWordContent.h"
#include "minigames/words/RVKWordLists.h"

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float GRID_SCALE = 2;
constexpr Vec2 GRID_SIZE{500, 430};  // grid units
constexpr Vec2 WORD_CELL{100, 100};  // grid units; sentences get the controller's 300 × 60
// Grid units, doubled on the reference screen: a single line as large as the tile's height allows.
constexpr int LETTER_TILE_FONT = 56;
constexpr int SENTENCE_TILE_FONT = 44;
constexpr const char* LEVEL_CAPTION_PREFIX = "Tahap";
constexpr Color TILE_COLOR = Color::Hex(0xFFFFFF);
constexpr Color TILE_SELECTED = Color::Hex(0xFFD27A);
constexpr Color TILE_CORRECT = Color::Hex(0x9ED9A6);
// Deep enough for a white label at 5 : 1, also when the highlight darkens it.
constexpr Color CONFIRM_GREEN = Color::Hex(0x2E7D32);

// A tile clip: scale from one value to another and the tile's colour to `color`.
std::shared_ptr<engine::AnimationClip> TileClip(const std::string& name, float scaleFrom,
                                                float scaleTo, Color color, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    for (auto axis : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY})
        clip->SetCurve("", axis, {{0, scaleFrom, engine::Ease::OutBack}, {seconds, scaleTo}});
    clip->SetCurve("", engine::AnimatedProperty::ColorR, {{0, color.r}, {seconds, color.r}});
    clip->SetCurve("", engine::AnimatedProperty::ColorG, {{0, color.g}, {seconds, color.g}});
    clip->SetCurve("", engine::AnimatedProperty::ColorB, {{0, color.b}, {seconds, color.b}});
    return clip;
}

// The model tile: hidden in the grid, copied once per letter or word. Sentence tiles are wide,
// so they get a wide picture whose rounded ends are not stretched.
GameObject* MakeModelTile(GameObject* grid, bool sentences) {
    engine::Image* body = MakeImage(grid, "Letter", TILE_COLOR, WORD_CELL);
    body->sprite = sentences ? SpriteOf("ui/word-tile.svg", {600, 120})
                             : SpriteOf("ui/tile.svg", {128, 128});
    body->Owner()->AddConfigured<engine::Button>([body](engine::Button& b) {
        b.targetGraphic = body;
        b.interactable = false;  // the controller switches tiles on once they have appeared
    });
    body->Owner()->AddConfigured<engine::Animation>([](engine::Animation& a) {
        auto spawn = TileClip("LetterSpawn", 0.3f, 1, TILE_COLOR, 0.3f);
        a.clip = spawn;
        a.AddClip(spawn, "LetterSpawn");
        a.AddClip(TileClip("LetterSelect", 1, 1.08f, TILE_SELECTED, 0.12f), "LetterSelect");
        a.AddClip(TileClip("LetterIdle", 1.08f, 1, TILE_COLOR, 0.12f), "LetterIdle");
        a.AddClip(TileClip("LetterCorrect", 1.12f, 1, TILE_CORRECT, 0.2f), "LetterCorrect");
    });
    engine::Text* label = MakeText(body->Owner(), "Text", "", sentences ? SENTENCE_TILE_FONT : LETTER_TILE_FONT,
                                   palette::Ink, WORD_CELL);
    label->Owner()->Rect().Stretch();
    label->fontStyle = engine::FontStyle::Bold;
    return body->Owner();
}

// A button whose caption is the child label "Text", as the controller's hint button needs.
engine::Button* MakeCaptionButton(GameObject* parent, const std::string& name,
                                  const std::string& caption, Vec2 size, Vec2 position,
                                  Color color, int fontSize) {
    engine::Image* image = MakeImage(parent, name, color, size, position);
    image->sprite = SpriteOf("ui/button.svg", {768, 288});
    MakeText(image->Owner(), "Text", caption, fontSize, LabelColourOn(color), size);
    return image->Owner()->AddConfigured<engine::Button>(
        [image](engine::Button& button) { button.targetGraphic = image; });
}

// The click every button makes, through the game's sound player.
void AddClickSound(engine::Button* button, const engine::AudioClipRef& click) {
    button->Owner()->AddConfigured<Ruvenka::RVKPlaySound>(
        [&](Ruvenka::RVKPlaySound& p) { p.sound = click; });
}

// "Kembali" to the lobby and "Main Lagi", both through the delayed loader.
void AddLeaveButtons(GameObject* panel, float y, const engine::AudioClipRef& click) {
    engine::Button* again =
        MakeButton(panel, "PlayAgainButton", "Main Lagi", {620, 170}, {0, y}, CONFIRM_GREEN);
    auto* restart = again->Owner()->AddConfigured<Ruvenka::RVKLoadLevel>(
        [&](Ruvenka::RVKLoadLevel& l) { l.soundLoad = click; });
    again->onClick += engine::Action<>::Bind(restart, &Ruvenka::RVKLoadLevel::RestartLevel);
    engine::Button* back =
        MakeButton(panel, "BackButton", "Kembali", {620, 170}, {0, y - 210}, palette::Accent);
    auto* lobby = back->Owner()->AddConfigured<Ruvenka::RVKLoadLevel>([&](Ruvenka::RVKLoadLevel& l) {
        l.levelName = "QM_StartMenu";
        l.soundLoad = click;
    });
    back->onClick += engine::Action<>::Bind(lobby, &Ruvenka::RVKLoadLevel::LoadLevel);
    // Keyboard and pad players start on the first choice.
    panel->AddConfigured<Ruvenka::RVKSelectButton>(
        [again](Ruvenka::RVKSelectButton& s) { s.selectedButton = again->Owner(); });
}

// A panel over the game: a dimmed backdrop that catches taps, a card, and the title right under
// the panel's root, where the controller looks for it. The content goes on the root too, after
// the card, so it draws above it.
GameObject* MakeOverlay(GameObject* canvas, const std::string& name, const std::string& title,
                        Vec2 cardSize) {
    GameObject* root = MakeFullScreen(canvas, name);
    MakeBackdrop(root);
    MakePanel(root, "Card", cardSize, {0, 0}, "");
    MakeText(root, "TextTitle", title, 96, palette::Ink, {cardSize.x - 80, 150},
             {0, cardSize.y * 0.5f - 120});
    return root;
}

// Game over and victory: the title, the score lines and the two ways on.
GameObject* MakeEndPanel(GameObject* canvas, const std::string& name,
                         const engine::AudioClipRef& click) {
    GameObject* root = MakeOverlay(canvas, name, "", {900, 1100});
    GameObject* lines = MakeElement(root, "ScoreTexts", {820, 260}, {0, 220});
    MakeText(lines, "TextScore", "", 72, palette::Ink, {820, 110}, {0, 60});
    MakeText(lines, "TextHighScore", "", 56, palette::Ink, {820, 100}, {0, -60});
    AddLeaveButtons(root, -80, click);
    return root;
}

void BuildWordLevel(engine::Scene& scene, const Ruvenka::Types::RVKWordLevel& level,
                    std::vector<Ruvenka::Types::WordWithHints> entries) {
    engine::AudioClipRef click = engine::SynthesizedSounds::Get("click");

    GameObject* events = scene.CreateRoot("EventSystem");
    events->AddComponent<engine::EventSystem>();

    GameObject* canvas = MakeCanvas(scene, "WordCanvas");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });

    // Top bar: score, level caption, timer.
    MakeText(canvas, "ScoreCaption", "Skor", 44, palette::Ink, {300, 60}, {-360, 880});
    MakeText(canvas, "ScoreText", "0", 80, palette::Ink, {300, 100}, {-360, 800});
    MakeText(canvas, "LevelText", "", 72, palette::Ink, {400, 120}, {0, 820});
    engine::Image* timer = MakeImage(canvas, "TimerIcon", palette::Soft, {190, 190}, {380, 820});
    timer->sprite = SpriteOf("ui/circle.svg", {256, 256});
    engine::Image* bar = MakeImage(timer->Owner(), "Bar", palette::Primary, {190, 190});
    bar->sprite = timer->sprite;
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Radial360;
    bar->fillOrigin = 2;
    engine::Image* face = MakeImage(timer->Owner(), "Face", Color::White(), {140, 140});
    face->sprite = timer->sprite;
    MakeText(timer->Owner(), "Text", "", 64, palette::Ink, {140, 140});
    timer->Owner()->AddConfigured<engine::Animation>([](engine::Animation& a) {
        a.playAutomatically = false;
        a.clip = TileClip("TimeUp", 1.25f, 1, Color::Hex(0xF28B82), 0.6f);
    });
    MakeText(canvas, "TimeBonusText", "+" + engine::ToText(level.timeBonusPerLevel) + "s", 56,
             CONFIRM_GREEN, {300, 80}, {380, 680});

    // Pause and sound buttons under the bar.
    engine::Button* pause = MakeCaptionButton(canvas, "PauseButton", "Jeda", {260, 130},
                                              {-370, 650}, palette::Primary, 52);
    engine::Button* sound = MakeCaptionButton(canvas, "SoundButton", "Bunyi", {260, 130},
                                              {370, 650}, palette::Primary, 36);
    auto* toggle = AddSoundSwitch<Ruvenka::Types::RVKToggleSound>(sound, "Bunyi\nHidup", "Bunyi\nMati");
    sound->onClick += engine::Action<>::Bind(toggle, &Ruvenka::Types::RVKToggleSound::ToggleSound);

    // The hint: the numeral (or other text hint), a picture hint, and the button.
    engine::Text* hintCaption = MakeText(canvas, "HintCaption", level.hintCaption, 48, palette::Ink,
                                         {1000, 80}, {0, 560});
    engine::Text* hint = MakeText(canvas, "TextHint", "", 150, palette::Ink, {1000, 220}, {0, 410});
    // A long hint (a row of three sums) would wrap over its caption at full size.
    hint->Owner()->AddConfigured<FittedText>([](FittedText& f) {
        f.largest = 150;
        f.smallest = 56;
        f.maxLines = 1;
    });
    hint->fontStyle = engine::FontStyle::Bold;
    // Between the pause and sound buttons, over the caption: reads the caption and the hint.
    MakeSpeakButton(canvas, "SpeakButton", {0, 660}, {hintCaption, hint}, 110);
    MakeImage(canvas, "ImageHint", Color::White(), {300, 300}, {0, 410})->preserveAspect = true;

    GameObject* grid = MakeElement(canvas, "LettersGrid", GRID_SIZE, {0, -150});
    grid->Rect().localScale = {GRID_SCALE, GRID_SCALE, 1};
    grid->AddConfigured<engine::GridLayoutGroup>([](engine::GridLayoutGroup& g) {
        g.cellSize = WORD_CELL;
        g.spacing = {10, 14};
        g.childAlignment = engine::TextAnchor::MiddleCenter;
    });
    bool sentences = std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e.word.find(' ') != std::string::npos;
    });
    MakeModelTile(grid, sentences);

    engine::Button* hintButton = MakeCaptionButton(canvas, "ButtonHint", "", {640, 160},
                                                   {0, -800}, palette::Accent, 60);

    engine::Image* cursor = MakeImage(canvas, "Cursor", Color::Hex(0xF2A541, 0.35f), {640, 150});
    cursor->raycastTarget = false;

    // Panels, topmost last.
    GameObject* start = MakeOverlay(canvas, "StartPanel", level.title, {940, 1000});
    engine::Text* howTo = MakeText(start, "HowTo", level.howTo, 56, palette::Ink, {820, 420}, {0, 60});
    howTo->wrap = true;
    MakeSpeakButton(start, "SpeakButton", {0, -195}, {howTo}, 100);
    engine::Button* begin =
        MakeButton(start, "StartButton", "Mula", {620, 170}, {0, -340}, CONFIRM_GREEN);
    start->AddConfigured<Ruvenka::RVKSelectButton>(
        [begin](Ruvenka::RVKSelectButton& s) { s.selectedButton = begin->Owner(); });

    GameObject* pausePanel = MakeOverlay(canvas, "PausePanel", "Jeda", {900, 1100});
    engine::Button* resume = MakeButton(pausePanel, "ResumeButton", "Sambung", {620, 170},
                                        {0, 200}, palette::Primary);
    AddLeaveButtons(pausePanel, -20, click);
    pausePanel->GetComponent<Ruvenka::RVKSelectButton>()->selectedButton = resume->Owner();

    GameObject* gameOver = MakeEndPanel(canvas, "GameOverPanel", click);
    GameObject* victory = MakeEndPanel(canvas, "VictoryPanel", click);

    GameObject* soundObject = scene.CreateRoot("Sound");
    soundObject->SetTag("Sound");
    soundObject->AddComponent<engine::AudioSource>();
    GameObject* music = scene.CreateRoot("Music");
    music->SetTag("Music");
    music->AddConfigured<engine::AudioSource>([](engine::AudioSource& s) { s.loop = true; });
    music->AddComponent<Ruvenka::RVKGlobalMusic>();

    GameObject* game = scene.CreateRoot("GameController");
    game->SetTag("GameController");
    auto* controller = game->AddConfigured<Ruvenka::RVKGameController>([&](Ruvenka::RVKGameController& c) {
        c.time = level.time;
        c.timeBonusPerLevel = level.timeBonusPerLevel;
        c.wordsPerLevel = level.wordsPerLevel;
        c.lettersIncrease = level.lettersIncrease;
        c.bonusPerLevel = level.bonusPerLevel;
        c.randomizeList = level.randomizeList;
        c.levelNamePrefix = LEVEL_CAPTION_PREFIX;
        c.startCanvas = start;
        c.pauseCanvas = pausePanel;
        c.gameOverCanvas = gameOver;
        c.victoryCanvas = victory;
        c.soundSelect = click;
        c.soundSwap = engine::SynthesizedSounds::Get("swap");
        c.soundCorrect = engine::SynthesizedSounds::Get("correct");
        c.soundTimeUp = engine::SynthesizedSounds::Get("time-up");
        c.soundGameOver = engine::SynthesizedSounds::Get("wrong");
        c.soundVictory = engine::SynthesizedSounds::Get("win");
    });
    game->AddConfigured<Ruvenka::RVKWordsWithHints>([&](Ruvenka::RVKWordsWithHints& list) {
        list.showHintAtStart = level.showHintAtStart;
        *list.wordsWithHints = std::move(entries);
    });

    engine::Handle<Ruvenka::RVKGameController> handle(controller);
    begin->onClick += [handle, start] {
        start->SetActive(false);
        if (handle) handle->Unpause();
    };
    resume->onClick += [handle] {
        if (handle) handle->Unpause();
    };
    // The controller refuses the pause once the game is decided.
    pause->onClick += [handle] {
        if (handle) handle->Pause(true);
    };
    for (engine::Button* b : {begin, resume, pause, sound, hintButton}) AddClickSound(b, click);
}

}  // namespace

void BuildWordScene(engine::Scene& scene, const std::string& levelPath) {
    std::optional<Ruvenka::Types::RVKWordLevel> level = Ruvenka::LoadWordLevel(levelPath);
    if (!level) {
        // Still a scene the pupil can leave: the controller starts nothing without a list.
        level.emplace();
    } else if (level->scene != scene.Name()) {
        engine::Log::WarningFormat("Word level {0} describes scene {1}, built as {2}", levelPath,
                                   level->scene, scene.Name());
    }
    BuildWordLevel(scene, *level, Ruvenka::LoadWordList(level->list));
}

}  // namespace ceria::app
