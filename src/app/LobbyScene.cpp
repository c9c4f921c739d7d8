// The lobby "QM_StartMenu", the first scene after start-up and where every mini-game returns: a
// hub with the way into the math-cross puzzle, one entry per level-select screen and the
// column-sums level with its best score, the way to the progress screen, the five screens (LobbyScreens.cpp), the "Akan datang"
// panel for a level whose content is not there yet, the banner, the music that plays on through
// the mini-games, and the back key that quits from the hub.
//
// Every start of the scene builds the screens afresh, so a pupil coming back from a level sees
// every screen read the stored scores again.
#include "app/AppScenes.h"
#include "app/LobbyNotices.h"
#include "app/LobbyScreens.h"
#include "app/Pupils.h"
#include "app/UiBuild.h"
#include "frame/SceneLoader.h"
#include "lobby/AdmobController.h"
#include "lobby/HandlingBack.h"
#include "lobby/HighScore.h"
#include "services/PupilRoster.h"

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr const char* VERTICAL_SCENE = "QM_GameVertical";
constexpr Color MATH_CROSS_COLOR = Color::Hex(0x1F6FA3);
constexpr Color VERTICAL_COLOR = Color::Hex(0x5D4037);
constexpr Color PROGRESS_ENTRY_COLOR = Color::Hex(0x37474F);
constexpr Color DIM = Color::Hex(0x2F3A4A, 0.6f);
constexpr Color OK_GREEN = Color::Hex(0x2E7D32);
constexpr float MUSIC_VOLUME = 0.35f;

// Where each screen's entry sits on the hub: the path across the width, the others two a row.
struct Entry {
    Vec2 size;
    Vec2 position;
};
constexpr Entry HUB_ENTRIES[] = {
    {{960, 190}, {0, 280}},     // LevelScript
    {{465, 220}, {-247, 45}},   // LevelScriptScrambled
    {{465, 220}, {247, 45}},    // LevelScriptMatch
    {{465, 220}, {-247, -200}}, // LevelScriptH
    {{465, 220}, {247, -200}},  // LevelScriptN
};

// The column-sums level: its name, and its best score under it, which `HighScore` writes.
engine::Button* MakeVerticalEntry(GameObject* hub) {
    engine::Button* button = MakeButton(hub, "VerticalButton", "Tambah Bersusun", {960, 230},
                                        {0, -450}, VERTICAL_COLOR);
    button->Owner()->Find("Label")->Rect().anchoredPosition = {0, 40};
    MakeText(button->Owner(), "HighScoreCaption", "Skor terbaik:", 46, Color::White(), {420, 80},
             {-110, -55})
        ->alignment = engine::TextAnchor::MiddleRight;
    engine::Text* best = MakeText(button->Owner(), "HighScore", "0", 46, Color::White(), {300, 80}, {260, -55});
    best->alignment = engine::TextAnchor::MiddleLeft;
    best->fontStyle = engine::FontStyle::Bold;
    best->Owner()->AddComponent<lobby::HighScore>();
    return button;
}

GameObject* MakeComingSoonPanel(GameObject* canvas, LobbyNavigator* navigator) {
    GameObject* panel = MakeFullScreen(canvas, "ComingSoonPanel");
    panel->AddConfigured<engine::Image>([](engine::Image& i) { i.color = DIM; });  // catches taps
    engine::Image* card = MakeImage(panel, "Card", Color::White(), {880, 660});
    card->sprite = SpriteOf("ui/panel.svg", {256, 256});
    MakeText(card->Owner(), "TextTitle", "Akan datang", 96, palette::Ink, {800, 150}, {0, 200})
        ->fontStyle = engine::FontStyle::Bold;
    MakeText(card->Owner(), "Text", "Tahap ini sedang disiapkan. Cuba tahap lain dahulu!", 52,
             palette::Ink, {760, 200}, {0, 20});
    engine::Button* ok = MakeButton(card->Owner(), "OkButton", "OK", {420, 170}, {0, -200}, OK_GREEN);
    ok->onClick += engine::Action<>::Bind(navigator, &LobbyNavigator::Back);
    panel->SetActive(false);
    return panel;
}

void AddSoundObjects(engine::Scene& scene) {
    GameObject* sound = scene.CreateRoot("Sound");
    sound->SetTag("Sound");
    sound->AddComponent<engine::AudioSource>();
    GameObject* music = scene.CreateRoot("Music");
    music->SetTag("Music");
    music->AddComponent<LobbyMusic>();
    music->AddConfigured<engine::AudioSource>([](engine::AudioSource& s) {
        s.clip = engine::SynthesizedSounds::Music();
        s.loop = true;
        s.volume = MUSIC_VOLUME;
    });
}

}  // namespace

void BuildLobbyScene(engine::Scene& scene) {
    AddSoundObjects(scene);
    const engine::AudioClipRef click = engine::SynthesizedSounds::Get("click");
    GameObject* canvas = MakeCanvas(scene, "Lobby");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    auto* navigator = canvas->AddComponent<LobbyNavigator>();
    canvas->AddComponent<lobby::AdmobController>();

    GameObject* hub = MakeFullScreen(canvas, "Hub");
    MakeText(hub, "Title", "Ceria", 150, palette::Ink, {1000, 220}, {0, 790})->fontStyle =
        engine::FontStyle::Bold;
    MakeText(hub, "Greeting", "Jom main dan belajar!", 60, palette::Ink, {1000, 110}, {0, 660});
    engine::Button* mathCross = MakeButton(hub, "MathCrossButton", "Silang Matematik", {960, 190},
                                           {0, 500}, MATH_CROSS_COLOR);
    mathCross->onClick += [] { morvik::SceneLoader::LoadScene(MATH_CROSS_MENU_SCENE, nullptr); };

    const auto& screens = LevelScreenDescriptions();
    for (size_t i = 0; i < screens.size(); ++i) {
        const ScreenDescription& description = screens[i];
        engine::Button* entry = MakeButton(hub, std::string(description.name) + "Button", description.title,
                                           HUB_ENTRIES[i].size, HUB_ENTRIES[i].position, description.color);
        GameObject* screen = BuildLevelScreen(canvas, description, navigator, click);
        entry->onClick += [navigator, handle = engine::Handle<GameObject>(screen)] {
            navigator->OpenScreen(handle.Get());
        };
    }
    OpenLevelOrComingSoon(MakeVerticalEntry(hub), VERTICAL_SCENE, navigator, click);
    engine::Button* progress = MakeButton(hub, "KemajuanButton", "Kemajuan", {960, 150}, {0, -680},
                                          PROGRESS_ENTRY_COLOR);
    progress->onClick += [navigator, handle = engine::Handle<GameObject>(BuildProgressScreen(canvas, navigator))] {
        navigator->OpenScreen(handle.Get());
    };

    // Who plays: their name on the hub opens "Siapa bermain?", shown first when several pupils play.
    GameObject* pupils = BuildPupilsScreen(canvas, navigator);
    engine::Button* pupil = MakeButton(hub, "PupilButton", morvik::PupilRoster::Current().Name, {320, 150},
                                       {360, 870}, palette::NeutralButton);
    pupil->Owner()->Find("Label")->GetComponent<engine::Text>()->fontSize = 46;
    pupil->onClick += [navigator, handle = engine::Handle<GameObject>(pupils)] { navigator->OpenScreen(handle.Get()); };
    if (ShowPupilsAtStart()) navigator->OpenScreen(pupils);

    GameObject* backKey = GameObject::Create("BackKey", hub);
    backKey->AddComponent<HandlingBack>();
    navigator->hub = hub;
    navigator->backKey = backKey;
    navigator->comingSoon = MakeComingSoonPanel(canvas, navigator);
    BuildLobbyNotices(canvas);  // last, so it lies over every screen
}

}  // namespace ceria::app
