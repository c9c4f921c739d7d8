// The lobby's moving parts beside its builders: the way between the hub and the level-select
// screens, the look of a level button that follows its lock, and the lobby's member of the
// mini-games' surviving music.
//
// Only one of the hub and the five screens is active at a time: a screen finds its buttons by
// name among the active objects when it first becomes active, so no other screen's "Button2" may
// be in reach then. A change of screen happens at the end of the frame that asked for it, so the
// back key that closed a screen is not heard again by the hub's quitting handler in that frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/audio/Audio.h"
#include "engine/speech/SpeakButton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "lobby/LevelScreens.h"
#include "minigames/shared/Support.h"

namespace ceria::app {

// On the lobby canvas: shows the hub, one screen, or the "Akan datang" panel over either. The
// back key (and every back button) closes the panel first, then the screen; on the hub with no
// panel it is left to the hub's `HandlingBack`, which lives on `backKey`.
class LobbyNavigator : public engine::Component {
    ENGINE_COMPONENT(LobbyNavigator)

public:
    engine::Handle<engine::GameObject> hub;
    engine::Handle<engine::GameObject> backKey;
    engine::Handle<engine::GameObject> comingSoon;

    void OpenScreen(engine::GameObject* screen);
    void ShowComingSoon();
    // The same panel with a title and a line of its own (why a level is still locked).
    void ShowNotice(const std::string& title, const std::string& text);
    // Called as a level opens: coming back from it, the lobby opens on the screen it was opened
    // from (the hub when it was opened there), not always on the hub.
    void RememberScreen();
    void Back();
    // The screen on show; null on the hub.
    engine::GameObject* OpenedScreen() const { return _screen.Get(); }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum class Step { None, Open, Panel, Back };
    void Apply();

    engine::Handle<engine::GameObject> _screen;
    engine::Handle<engine::GameObject> _target;
    Step _pending = Step::None;
};

// On a level button: a locked button is muted and shows a padlock and the scene's reason text;
// an open one shows its number badge in the screen's colour and, when `openLabel` is set, that
// label (the path's screen writes its topics itself). Screens only ever open buttons, so the
// look follows `interactable` whenever it changes. A tap on a locked button, which the button
// itself ignores, shows why it is locked, so the pupil's tap is answered.
class LevelButtonLook : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(LevelButtonLook)

public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> card;
    engine::Handle<engine::Text> label;
    engine::Handle<engine::Text> caption;
    engine::Handle<engine::GameObject> badge;
    engine::Handle<engine::GameObject> padlock;
    std::string openLabel;
    engine::Handle<LobbyNavigator> navigator;
    std::string lockedTitle;  // "Tahap 3 berkunci"
    std::string lockedText;   // how to open it

    void LateUpdate() override;
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    int _shown = -1;  // -1 before the first look, then 0 locked, 1 open
};

// The lobby's music: the first one plays and survives every scene change; a lobby started again
// finds it still playing and removes its own, so the tune goes on without restarting.
class LobbyMusic : public minigames::GlobalMusic {
    ENGINE_COMPONENT(LobbyMusic)
    LobbyMusic() : GlobalMusic(/*removesDuplicate=*/true) {}
    void Start() override;
};

namespace lobby_look {
// The muted face of a locked button, and the ink on it (6:1).
inline constexpr engine::Color Locked = engine::Color::Hex(0xE4E7EB);
inline constexpr engine::Color LockedInk = engine::Color::Hex(0x4A5361);
}  // namespace lobby_look

// One level-select screen of the hub: the object and button names ("LevelScript",
// "LevelScriptButton"), its title, its colour (white text on it reads at 4.5:1 or better), the
// label of its open buttons, and how the screen component is added. A screen that writes the
// topics of the buttons it opens gets only Button1's topic here.
struct ScreenDescription {
    const char* name;
    const char* title;
    engine::Color color;
    const char* label;
    bool writesTopics;
    lobby::LevelScreen* (*addScreen)(engine::GameObject* screen);
    // The same screen on no object, for tools that only read its levels and thresholds.
    std::unique_ptr<lobby::LevelScreen> (*newScreen)();
};

// The five screens in the hub's order.
const std::vector<ScreenDescription>& LevelScreenDescriptions();

// The frame every lobby screen shares, under `canvas`: a header band of `color` with the title
// and the back button, and below it a scroll view clipped to its area down to the banner's
// margin, whose content (`contentHeight` high, hanging from the top) holds the screen's items.
struct ScreenFrame {
    engine::GameObject* root = nullptr;
    engine::GameObject* header = nullptr;
    engine::GameObject* viewport = nullptr;
    engine::GameObject* content = nullptr;
    // Reads the title, and whatever the screen adds to its sources.
    engine::speech::SpeakButton* speaker = nullptr;
};
ScreenFrame MakeScreenFrame(engine::GameObject* canvas, const std::string& name, const std::string& title,
                            engine::Color color, LobbyNavigator* navigator, float contentHeight);

// On the progress screen: "Simpan laporan" renders the screen offscreen, its scroll view
// stretched over the banner's margin and scrolled to the top so the whole page shows, without
// the screen's buttons, into a PNG named by the pupil and the date in the report folder
// (PupilReports.h), and says where on `status`.
class ProgressReport : public engine::Component {
    ENGINE_COMPONENT(ProgressReport)

public:
    engine::Handle<engine::GameObject> viewport;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::Text> status;
    std::string date;
    // The screen's own buttons, left out of the picture.
    std::vector<engine::Handle<engine::GameObject>> buttons;

    // The path written, or empty when the picture could not be made (an error line).
    std::string Save();
    // "Laporan kelas": every pupil's levels as one CSV file; the path written, or empty.
    std::string SaveClass();
};

// The progress screen "Kemajuan" under `canvas`, inactive: every level's best score as a bar
// against its threshold, the math-cross statistics and the days played this week, read when the
// lobby is built, and "Simpan laporan", which writes the screen as a PNG into the app data folder.
engine::GameObject* BuildProgressScreen(engine::GameObject* canvas, LobbyNavigator* navigator);

// A screen under `canvas`, inactive: a header with the title and the back button, and a scroll
// view clipped to its area holding Button1 ... ButtonN. A button opens its level's scene through
// the mini-games' loader, or the "Akan datang" panel when the build list has no such scene.
engine::GameObject* BuildLevelScreen(engine::GameObject* canvas, const ScreenDescription& screen,
                                     LobbyNavigator* navigator, const engine::AudioClipRef& click);

// The level of `sceneName`, or the "Akan datang" panel when the build list has none of that name.
void OpenLevelOrComingSoon(engine::Button* button, const std::string& sceneName,
                           LobbyNavigator* navigator, const engine::AudioClipRef& click);

}  // namespace ceria::app
