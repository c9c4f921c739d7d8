#include "app/SharedMenus.h"

#include "app/MenuLook.h"
#include "app/UiBuild.h"
#include "engine/ui/EventSystem.h"
#include "menus/Buttons.h"
#include "menus/ConfirmMenu.h"
#include "menus/MenusService.h"
#include "menus/TextMessageMenu.h"
#include "menus/Widgets.h"
#include "mathcross/menus/PlainMenus.h"

namespace ceria::app {

using engine::GameObject;
using engine::Vec2;
namespace menus = morvik::menus;

engine::Button* MakeCloseButton(GameObject* parent, Vec2 position, const std::string& label) {
    engine::Button* button =
        MakeButton(parent, "CloseButton", label, {420, 150}, position, palette::AccentButton);
    button->Owner()->AddComponent<menus::ButtonCloseMenu>();
    button->Owner()->AddComponent<menus::ButtonSound>();
    // Escape and the back key close the pop-up as this button does.
    parent->AddConfigured<engine::CancelTarget>([button](engine::CancelTarget& t) { t.button = button; });
    return button;
}

// Icon and value are children of the pill, so moving or hiding the returned object affects the
// whole counter.
GameObject* MakeCoinCounter(GameObject* parent, Vec2 position) {
    engine::Image* pill = MakeImage(parent, "Coins", engine::Color::White(), {300, 110}, position);
    pill->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/button.svg", {768, 288}});
    // Taking positions from centres, the icon spans x -137 to -53 and the value box -40 to 130,
    // inside a pill reaching from -150 to 150. Widening either one needs the other shifted.
    engine::Image* icon = MakeImage(pill->Owner(), "CoinIcon", engine::Color::White(), {84, 84},
                                    {-95, 4});
    icon->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"icons/coin.svg", {128, 128}});
    icon->Owner()->AddConfigured<menus::ImageResourceIcon>(
        [](menus::ImageResourceIcon& i) { i._resourceId = "coin"; });
    // The "0" is just the initial text. The resource id below must match the icon's, or the
    // picture and the number would refer to different resources.
    engine::Text* value = MakeText(pill->Owner(), "Value", "0", 60, palette::Ink, {170, 100}, {45, 4});
    value->Owner()->AddConfigured<menus::TextResourceValue>(
        [](menus::TextResourceValue& v) { v._resourceId = "coin"; });
    return pill->Owner();
}

// Pass the start menu separately and leave it out of `sceneMenus`, since it is added here without
// a duplicate check.
void AddMenusService(GameObject* canvas, menus::MenuPrefab startMenu,
                     std::vector<menus::MenuPrefab> sceneMenus) {
    GameObject* menusParent = MakeFullScreen(canvas, "Menus");
    auto data = std::make_shared<menus::MenusData>();
    data->_startMenu = startMenu;
    data->_menusPrefabs = std::move(sceneMenus);
    // Puts the start menu first: start A with {B, C} gives {A, B, C}, and an empty list gives {A}.
    data->_menusPrefabs.insert(data->_menusPrefabs.begin(), startMenu);
    canvas->AddConfigured<menus::MenusService>([&](menus::MenusService& service) {
        service._menusParent = menusParent;
        service._linkMenusParent = menusParent;
        service._menusData = data;
    });
}

void RegisterSharedMenus() {
    menus::MenuBlueprints::Register<menus::TextMessageMenu>([](GameObject* parent) {
        GameObject* root = MakeMenuRoot(parent, "TextMessageMenu", MessageAnimatorController());
        MakeBackdrop(root);
        GameObject* panel = MakePanel(root, "Panel", {900, 560}, {0, 0}, "");
        engine::Text* text =
            MakeText(panel, "Message", "", 64, palette::Ink, {800, 280}, {0, 70});
        MakeCloseButton(panel, {0, -170}, "Baik");
        // Opens over the menu that asked for it, which stays on screen behind the message.
        return root->AddConfigured<menus::TextMessageMenu>([text](menus::TextMessageMenu& menu) {
            menu._text = text;
            menu._needHideOtherMenus = false;
        });
    });

    menus::MenuBlueprints::Register<menus::ConfirmMenu>([](GameObject* parent) {
        GameObject* root = MakeMenuRoot(parent, "ConfirmMenu");
        MakeBackdrop(root);
        GameObject* panel = MakePanel(root, "Panel", {900, 620}, {0, 0}, "");
        engine::Text* text = MakeText(panel, "Question", "", 60, palette::Ink, {800, 300}, {0, 110});
        engine::Button* yes = MakeButton(panel, "YesButton", menus::ConfirmMenu::YES, {360, 150},
                                         {-200, -180}, palette::DangerButton);
        engine::Button* no = MakeButton(panel, "NoButton", menus::ConfirmMenu::NO, {360, 150},
                                        {200, -180}, palette::GoButton);
        for (engine::Button* b : {yes, no}) b->Owner()->AddComponent<menus::ButtonSound>();
        return root->AddConfigured<menus::ConfirmMenu>([&](menus::ConfirmMenu& menu) {
            menu._text = text;
            menu._yesBtn = yes;
            menu._noBtn = no;
        });
    });

    menus::MenuBlueprints::Register<morvik::mathcross::SettingsMenu>([](GameObject* parent) {
        GameObject* root = MakeMenuRoot(parent, "SettingsMenu");
        MakeBackdrop(root);
        GameObject* panel = MakePanel(root, "Panel", {900, 1420}, {0, 0}, "Tetapan");
        struct Row {
            const char* name;
            const char* label;
            menus::ButtonSettingSwitchType type;
        };
        // No "Getaran" row: no device this game runs on can vibrate for it, and a switch whose
        // state never shows would look broken to the pupil who presses it.
        const Row rows[] = {
            {"Sound", "Bunyi", menus::ButtonSettingSwitchType::Sound},
            {"Music", "Muzik", menus::ButtonSettingSwitchType::Music},
            {"ReadableColors", "Warna mudah dibaca", menus::ButtonSettingSwitchType::ReadableColors},
            {"HideTimer", "Sembunyi masa", menus::ButtonSettingSwitchType::HideTimer}};
        float y = 400;
        constexpr float ROW_STEP = 160;
        for (const Row& row : rows) {
            MakeText(panel, std::string(row.name) + "Label", row.label, 56, palette::Ink,
                     {440, 150}, {-190, y});
            engine::Button* toggle =
                MakeButton(panel, std::string(row.name) + "Switch", "", {300, 130}, {230, y},
                           palette::SwitchButton);
            GameObject* on =
                MakeText(toggle->Owner(), "On", "Hidup", 56, palette::SwitchOn, {280, 120})->Owner();
            GameObject* off =
                MakeText(toggle->Owner(), "Off", "Mati", 56, palette::SwitchOff, {280, 120})->Owner();
            toggle->Owner()->AddConfigured<menus::ButtonSwitchOnOff>(
                [on, off](menus::ButtonSwitchOnOff& s) {
                    s._onGO = on;
                    s._offGO = off;
                });
            toggle->Owner()->AddConfigured<menus::ButtonSettingSwitch>(
                [&row](menus::ButtonSettingSwitch& s) { s._type = row.type; });
            toggle->Owner()->AddComponent<menus::ButtonSound>();
            y -= ROW_STEP;
        }
        // The reading voice's loudness, shown only where there is a voice.
        GameObject* voiceRow = MakeElement(panel, "VoiceVolume", {820, 130}, {0, y});
        voiceRow->AddComponent<engine::speech::VoiceOnly>();
        MakeText(voiceRow, "Label", "Suara", 56, palette::Ink, {260, 130}, {-280, 0});
        GameObject* track = MakeElement(voiceRow, "Slider", {500, 120}, {150, 0});
        MakeImage(track, "Background", palette::Soft, {500, 30});
        GameObject* area = MakeElement(track, "HandleSlideArea", {0, 0});
        area->Rect().SetAnchors({0, 0}, {1, 1});
        area->Rect().sizeDelta = {-110, 0};
        engine::Image* handle = MakeImage(area, "Handle", palette::Primary, {110, 110});
        handle->sprite = SpriteOf("ui/circle.svg", {256, 256});
        track->AddConfigured<engine::Slider>([&](engine::Slider& s) { s.handleRect = handle->Owner(); });
        track->AddComponent<menus::VoiceVolumeSlider>();
        MakeCloseButton(panel, {0, -575});
        // Opens over the menu it came from, which is there again when it closes.
        return root->AddConfigured<morvik::mathcross::SettingsMenu>(
            [](morvik::mathcross::SettingsMenu& menu) { menu._needHideOtherMenus = false; });
    });
}

// Single entry point that registers the shared menus together with those of both MathCross scenes.
void RegisterMenuBlueprints() {
    RegisterSharedMenus();
    RegisterMathCrossMenuSceneMenus();
    RegisterMathCrossGameSceneMenus();
}

}  // namespace ceria::app
