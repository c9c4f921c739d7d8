#include "app/LobbyScreens.h"

#include <algorithm>

#include "app/MiniGames.h"
#include "app/UiBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/EventSystem.h"
#include "minigames/matching/DLVSupport.h"

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float HEADER_HEIGHT = 260;
// Left free at the bottom for the lobby banner.
constexpr float BANNER_MARGIN = 200;
constexpr Vec2 CELL{475, 300};
constexpr float SPACING = 30;
// The level label's largest size; a longer label is fitted down to its card.
constexpr int LABEL_FONT = 38;
// Two columns and the gap between them: 2 * 475 + 30 = 980, which leaves 50 free on each side of
// the 1080 wide viewport.
constexpr float CONTENT_WIDTH = 2 * CELL.x + SPACING;
constexpr float LEVEL_LOAD_DELAY = 0.3f;

// The screen table stores plain function pointers returning the base type. Wrapping the call gives
// every screen class the same signature, with the derived pointer converted on return.
template <typename Screen>
lobby::LevelScreen* Add(GameObject* screen) {
    return screen->AddComponent<Screen>();
}

template <typename Screen>
std::unique_ptr<lobby::LevelScreen> New() {
    return std::make_unique<Screen>();
}

// A white button with dark ink, for the header's coloured band.
engine::Button* MakeLightButton(GameObject* parent, const std::string& name, const std::string& text,
                                Vec2 size, Vec2 position) {
    engine::Button* button = MakeButton(parent, name, text, size, position, Color::White());
    // Relies on MakeButton naming its text child "Label"; the result is used without a null check,
    // so renaming that child breaks this and the lobby's other label lookups.
    button->Owner()->Find("Label")->GetComponent<engine::Text>()->color = palette::Ink;
    return button;
}

// Button k of a screen: the label first (the path's screen writes its topic into the first label
// of the button), then the "Tahap k" caption, the number badge and the padlock in one place. On
// the other screens a button is named by its level's topic, `topic`, so that pupils and teachers
// can tell levels apart by more than their number; a locked one adds why it is locked.
engine::Button* MakeLevelButton(GameObject* content, const ScreenDescription& description,
                                const lobby::LevelScreen& screen, int number, bool hasContent,
                                const std::string& topic, LobbyNavigator* navigator) {
    engine::Image* card = MakeImage(content, "Button" + std::to_string(number), Color::White(), CELL);
    card->sprite = SpriteOf("ui/panel.svg", {256, 256});
    GameObject* go = card->Owner();
    const bool first = number == 1;
    const std::string lockedReason = engine::Format("Skor {0} di Tahap {1}", screen.OpeningScore(number), number - 1);
    // The label an open button shows when the screen does not write its topic.
    const std::string named = topic.empty() ? description.label : topic;
    const std::string openLabel = description.writesTopics ? "" : hasContent ? named : "Akan datang";
    const std::string firstLabel = description.writesTopics ? description.label : openLabel;
    const std::string lockedLabel =
        description.writesTopics || !hasContent ? lockedReason : named + "\n" + lockedReason;
    engine::Text* label = MakeText(go, "Label", first ? firstLabel : lockedLabel, LABEL_FONT,
                                   palette::Ink, {CELL.x - 50, 150}, {0, -62});
    // The path's screen writes its topics here, some three lines long: fitted to the card.
    label->Owner()->AddConfigured<FittedText>([](FittedText& f) {
        f.largest = LABEL_FONT;
        f.maxLines = 3;
    });
    engine::Text* caption = MakeText(go, "Caption", "Tahap " + std::to_string(number), 52,
                                     palette::Ink, {290, 100}, {60, 80});
    caption->fontStyle = engine::FontStyle::Bold;
    caption->alignment = engine::TextAnchor::MiddleLeft;
    engine::Image* badge = MakeImage(go, "Badge", description.color, {110, 110}, {-160, 80});
    badge->sprite = SpriteOf("ui/circle.svg", {256, 256});
    engine::Text* digits = MakeText(badge->Owner(), "Number", std::to_string(number), 56,
                                    Color::White(), {110, 110});
    digits->fontStyle = engine::FontStyle::Bold;
    engine::Image* padlock = MakeImage(go, "Padlock", Color::White(), {110, 110}, {-160, 80});
    padlock->sprite = SpriteOf("icons/padlock.svg", {128, 128});
    padlock->raycastTarget = false;

    auto* button = go->AddConfigured<engine::Button>([&](engine::Button& b) {
        b.targetGraphic = card;
        // The look below mutes a locked button; the fade of the colour transition would make
        // its reason hard to read.
        b.colors.disabledColor = Color::White();
        b.interactable = first;
    });
    go->AddConfigured<LevelButtonLook>([&](LevelButtonLook& look) {
        look.button = button;
        look.card = card;
        look.label = label;
        look.caption = caption;
        look.badge = badge->Owner();
        look.padlock = padlock->Owner();
        look.openLabel = openLabel;
        look.navigator = navigator;
        look.lockedTitle = engine::Format("Tahap {0} berkunci", number);
        look.lockedText = engine::Format("Dapatkan skor {0} di Tahap {1} untuk membukanya.",
                                         screen.OpeningScore(number), number - 1);
    });
    return button;
}

bool InBuildList(const std::string& sceneName) {
    return engine::Engine::Current().Scenes().BuildIndexByName(sceneName) >= 0;
}

}  // namespace

// ---- LobbyNavigator ----

void LobbyNavigator::OpenScreen(GameObject* screen) {
    // Only one request is held: a later call in the same frame replaces this one. The target is
    // kept as a handle and checked again when the step is applied.
    _target = screen;
    _pending = Step::Open;
}

namespace {
// The screen a level was last opened from in this run: the way back from a level leads there.
engine::PerEngine<std::string> screenOfTheLastLevel;
}  // namespace

void LobbyNavigator::RememberScreen() {
    GameObject* screen = _screen.Get();
    screenOfTheLastLevel = screen ? screen->Name() : std::string();
}

void LobbyNavigator::Start() {
    const std::string& name = screenOfTheLastLevel;
    if (name.empty()) return;
    for (const auto& child : Owner()->Children()) {
        if (child->Name() == name) {
            OpenScreen(child.get());
            return;
        }
    }
}

void LobbyNavigator::ShowComingSoon() {
    ShowNotice("Akan datang", "Tahap ini sedang disiapkan. Cuba tahap lain dahulu!");
}

void LobbyNavigator::ShowNotice(const std::string& title, const std::string& text) {
    if (GameObject* panel = comingSoon.Get()) {
        if (GameObject* line = panel->Find("Card/TextTitle")) line->GetComponent<engine::Text>()->text = title;
        if (GameObject* line = panel->Find("Card/Text")) line->GetComponent<engine::Text>()->text = text;
    }
    _pending = Step::Panel;
}

void LobbyNavigator::Back() { _pending = Step::Back; }

void LobbyNavigator::Update() {
    GameObject* panel = comingSoon.Get();
    const bool away = _screen.Get() || (panel && panel->ActiveSelf());
    if (away && engine::Input::GetKeyUp(engine::KeyCode::Escape) &&
        !engine::EventSystem::CancelTaken()) Back();
}

void LobbyNavigator::LateUpdate() {
    if (_pending != Step::None) Apply();
}

void LobbyNavigator::Apply() {
    // Cleared before the switch runs, so a request raised by an object being switched on or off is
    // kept for the next LateUpdate and not wiped out.
    const Step step = std::exchange(_pending, Step::None);
    GameObject* panel = comingSoon.Get();
    GameObject* home = hub.Get();
    switch (step) {
        case Step::Open:
            // The hub is hidden before the screen is shown, so the two are not active together. A
            // screen already on show is not hidden here, so opening has to be asked for from the
            // hub.
            if (GameObject* screen = _target.Get()) {
                if (home) home->SetActive(false);
                screen->SetActive(true);
                _screen = screen;
            }
            break;
        case Step::Panel:
            if (panel) panel->SetActive(true);
            break;
        case Step::Back:
            // One step closes one layer: with the panel over a screen, the first Back hides the
            // panel and the second returns to the hub. With neither on show, Back changes nothing.
            if (panel && panel->ActiveSelf()) {
                panel->SetActive(false);
            } else if (GameObject* screen = _screen.Get()) {
                screen->SetActive(false);
                _screen = nullptr;
                if (home) home->SetActive(true);
            }
            break;
        case Step::None:
            break;
    }
    // The hub's quitting handler hears the back key only where nothing else would close first.
    if (GameObject* key = backKey.Get()) key->SetActive(!_screen.Get() && !(panel && panel->ActiveSelf()));
}

// ---- LevelButtonLook ----

void LevelButtonLook::LateUpdate() {
    engine::Button* b = button.Get();
    if (!b) return;
    const int open = b->interactable ? 1 : 0;
    // `_shown` starts at -1, which matches neither state, so the first pass always applies the
    // look; later passes do work only when the flag has changed.
    if (open == _shown) return;
    _shown = open;
    if (engine::Image* face = card.Get()) face->color = open ? Color::White() : lobby_look::Locked;
    const Color ink = open ? palette::Ink : lobby_look::LockedInk;
    if (engine::Text* line = caption.Get()) line->color = ink;
    if (engine::Text* line = label.Get()) {
        line->color = ink;
        // The reason text is replaced once, on opening. Locking a button again would restore the
        // colours and the padlock but not the reason.
        if (open && !openLabel.empty()) line->text = openLabel;
    }
    if (GameObject* go = badge.Get()) go->SetActive(open);
    if (GameObject* go = padlock.Get()) go->SetActive(!open);
}

void LevelButtonLook::OnPointerClick(const engine::PointerEventData&) {
    engine::Button* b = button.Get();
    LobbyNavigator* lobby = navigator.Get();
    if (b && !b->interactable && lobby) lobby->ShowNotice(lockedTitle, lockedText);
}

// ---- LobbyMusic ----

void LobbyMusic::Start() {
    GlobalMusic::Start();
    // The base Start may have marked this object for removal as a duplicate; playing now would
    // briefly lay a second tune over the first.
    if (Owner()->IsDestroyPending()) return;
    if (auto* source = Owner()->GetComponent<engine::AudioSource>(); source && !source->IsPlaying()) source->Play();
}

// ---- Screens ----

const std::vector<ScreenDescription>& LevelScreenDescriptions() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The hub places its entries by the same index, so adding or reordering rows means changing
    // its position table too.
    static const std::vector<ScreenDescription> screens = {
        {"LevelScript", "Laluan Belajar", Color::Hex(0x2E7D32), "Tambah", true, Add<lobby::LevelScript>,
         New<lobby::LevelScript>},
        {"LevelScriptScrambled", "Susun Perkataan", Color::Hex(0xA34700), "Susun perkataan", false,
         Add<lobby::LevelScriptScrambled>,
         New<lobby::LevelScriptScrambled>},
        {"LevelScriptMatch", "Padanan", Color::Hex(0x6A4C93), "Padankan pasangan", false,
         Add<lobby::LevelScriptMatch>,
         New<lobby::LevelScriptMatch>},
        {"LevelScriptH", "Latih Tubi", Color::Hex(0xB23A48), "Latih tubi", false, Add<lobby::LevelScriptH>,
         New<lobby::LevelScriptH>},
        {"LevelScriptN", "Nombor", Color::Hex(0x00707A), "Kenali nombor", false, Add<lobby::LevelScriptN>,
         New<lobby::LevelScriptN>},
    };
    return screens;
}

void OpenLevelOrComingSoon(engine::Button* button, const std::string& sceneName,
                           LobbyNavigator* navigator, const engine::AudioClipRef& click) {
    if (!InBuildList(sceneName)) {
        button->onClick += engine::Action<>::Bind(navigator, &LobbyNavigator::ShowComingSoon);
        return;
    }
    auto* loader = button->Owner()->AddConfigured<Dolvane::DLVLoadLevel>([&](Dolvane::DLVLoadLevel& l) {
        l.levelName = sceneName;
        l.loadDelay = LEVEL_LOAD_DELAY;
        l.soundLoad = click;
    });
    button->onClick += engine::Action<>::Bind(navigator, &LobbyNavigator::RememberScreen);
    button->onClick += engine::Action<>::Bind(loader, &Dolvane::DLVLoadLevel::LoadLevel);
}

ScreenFrame MakeScreenFrame(GameObject* canvas, const std::string& name, const std::string& titleText,
                            Color color, LobbyNavigator* navigator, float contentHeight) {
    ScreenFrame frame;
    frame.root = MakeFullScreen(canvas, name);
    engine::Image* header = MakeImage(frame.root, "Header", color, {1080, HEADER_HEIGHT},
                                      {0, 960 - HEADER_HEIGHT / 2});
    frame.header = header->Owner();
    // The title leaves room for the speaker between it and "Kembali".
    engine::Text* title = MakeText(frame.header, "Title", titleText, 66, Color::White(), {560, 160}, {250, 0});
    title->fontStyle = engine::FontStyle::Bold;
    frame.speaker = MakeSpeakButton(frame.header, "SpeakButton", {-120, 0}, {title}, 150);
    engine::Button* back = MakeLightButton(frame.header, "BackButton", "Kembali", {300, 150}, {-360, 0});
    back->onClick += engine::Action<>::Bind(navigator, &LobbyNavigator::Back);

    // The scroll view: the viewport catches drags anywhere in its area and clips what it holds.
    const float viewportHeight = 1920 - HEADER_HEIGHT - BANNER_MARGIN;
    engine::Image* viewport = MakeImage(frame.root, "Viewport", palette::Background, {1080, viewportHeight},
                                        {0, 960 - HEADER_HEIGHT - viewportHeight / 2});
    frame.viewport = viewport->Owner();
    frame.viewport->AddComponent<engine::RectMask2D>();
    frame.content = MakeElement(frame.viewport, "Content", {CONTENT_WIDTH, contentHeight});
    frame.content->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    frame.content->Rect().pivot = {0.5f, 1};
    frame.content->Rect().anchoredPosition = {0, 0};
    frame.viewport->AddConfigured<engine::ScrollRect>([&](engine::ScrollRect& s) { s.content = frame.content; });
    return frame;
}

GameObject* BuildLevelScreen(GameObject* canvas, const ScreenDescription& description,
                             LobbyNavigator* navigator, const engine::AudioClipRef& click) {
    const int levels = description.newScreen()->LevelCount();
    const int rows = (levels + 1) / 2;
    ScreenFrame frame = MakeScreenFrame(canvas, description.name, description.title, description.color, navigator,
                                        SPACING + rows * (CELL.y + SPACING));
    GameObject* root = frame.root;
    GameObject* content = frame.content;
    lobby::LevelScreen* screen = description.addScreen(root);
    content->AddConfigured<engine::GridLayoutGroup>([](engine::GridLayoutGroup& grid) {
        grid.cellSize = CELL;
        grid.spacing = {SPACING, SPACING};
        grid.padding.top = SPACING;
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 2;
    });

    for (int number = 1; number <= levels; ++number) {
        const std::string scene = screen->LevelScene(number);
        engine::Button* button = MakeLevelButton(content, description, *screen, number, InBuildList(scene),
                                                 LevelTopicName(scene), navigator);
        OpenLevelOrComingSoon(button, scene, navigator, click);
        // The header's speaker reads each level's caption and topic (or what opens it) in turn.
        for (const char* part : {"Caption", "Label"})
            frame.speaker->sources.emplace_back(button->Owner()->Find(part)->GetComponent<engine::Text>());
    }
    root->SetActive(false);
    return root;
}

}  // namespace ceria::app
