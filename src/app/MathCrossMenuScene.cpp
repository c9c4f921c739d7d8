// Build index 2, the math-cross menu scene: the main menu (play, continue, back to the lobby)
// with the difficulty pop-up, the daily prize wheel, the coins and the settings, and the message
// pop-up. The win menu of the game scene returns here.
#include "app/AppScenes.h"
#include "app/MenuLook.h"
#include "app/SharedMenus.h"
#include "app/UiBuild.h"
#include "engine/ui/Layout.h"
#include "frame/SceneComponents.h"
#include "mathcross/menus/DifficultBtn.h"
#include "mathcross/menus/MainMenu.h"
#include "mathcross/menus/PlainMenus.h"
#include "mathcross/menus/SelectDifficultMenu.h"
#include "mathcross/menus/StatsMenu.h"
#include "mathcross/game/MathCrossStats.h"
#include "menus/Buttons.h"
#include "menus/ConfirmMenu.h"
#include "menus/MenusService.h"
#include "menus/Spin.h"
#include "menus/TextMessageMenu.h"

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace menus = morvik::menus;
namespace mc = morvik::mathcross;

namespace {

// All of these buttons are 760 by 190, the same size as a cell of the main menu's grid, so change
// both together. The five callers pass position {0, 0} and leave the placing to that grid.
engine::Button* MakeMenuButton(GameObject* parent, const std::string& name,
                               const std::string& label, Vec2 position,
                               const ButtonStyle& style) {
    engine::Button* button = MakeButton(parent, name, label, {760, 190}, position, style);
    button->Owner()->AddComponent<menus::ButtonSound>();
    return button;
}

// Builds the column from the top down. Play, continue and back are handed to the MainMenu
// component, which decides what they do, while the prize wheel and statistics buttons carry their
// own ButtonOpenMenu and need no pointer in it. The order in which the buttons are created is
// their order in the column.
mc::MainMenu* BuildMainMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "MainMenu");
    MakeText(root, "Title", "Silang Matematik", 120, palette::Ink, {1000, 200}, {0, 560});
    MakeText(root, "Hint", "Seret nombor ke petak yang betul!", 56, palette::Ink, {1000, 100},
             {0, 420});
    // A column that closes up when the continue button is hidden.
    GameObject* column = MakeElement(root, "Buttons", {760, 1140}, {0, -230});
    // Five rows take 5 * 190 + 4 * 46 = 1134 of the column's 1140 units, so a sixth button needs a
    // taller column or smaller cells. With upper alignment a hidden row shortens the column from
    // the bottom: four rows take 898 and the first stays where it was.
    column->AddConfigured<engine::GridLayoutGroup>([](engine::GridLayoutGroup& grid) {
        grid.cellSize = {760, 190};
        grid.spacing = {0, 46};
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 1;
        grid.childAlignment = engine::TextAnchor::UpperCenter;
    });
    engine::Button* play = MakeMenuButton(column, "PlayButton", "Main", {0, 0}, palette::PrimaryButton);
    engine::Button* resume =
        MakeMenuButton(column, "ContinueButton", "Sambung", {0, 0}, palette::GoButton);
    engine::Button* spin =
        MakeMenuButton(column, "SpinButton", "Roda Hadiah", {0, 0}, palette::AccentButton);
    spin->Owner()->AddConfigured<menus::ButtonOpenMenu>(
        [](menus::ButtonOpenMenu& b) { b._menu = menus::MenuPrefab::Of<menus::SpinMenu>(); });
    engine::Button* stats =
        MakeMenuButton(column, "StatsButton", "Statistik", {0, 0}, palette::PrimaryButton);
    stats->Owner()->AddConfigured<menus::ButtonOpenMenu>(
        [](menus::ButtonOpenMenu& b) { b._menu = menus::MenuPrefab::Of<mc::StatsMenu>(); });
    engine::Button* back =
        MakeMenuButton(column, "BackButton", "Kembali", {0, 0}, palette::NeutralButton);
    // A bare marker with nothing to draw. It reaches the main menu as
    // _selectDifficultMenuPosition, so moving it does not shift the buttons.
    GameObject* anchor = MakeElement(root, "DifficultyAnchor", {10, 10}, {0, -60});
    return root->AddConfigured<mc::MainMenu>([&](mc::MainMenu& menu) {
        menu._playBtn = play;
        menu._continueBtn = resume;
        menu._backBtn = back;
        menu._selectDifficultMenuPosition = anchor;
    });
}

// Builds one button per difficulty and routes all four to a single handler on the menu. The
// buttons live under the same root as the menu component they are bound to.
mc::SelectDifficultMenu* BuildSelectDifficultMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "SelectDifficultMenu");
    MakeBackdrop(root);
    GameObject* popup = MakePanel(root, "Popup", {900, 1180}, {0, 0}, "Pilih Tahap");
    // Added before the buttons, unlike the main menu's component, because the loop below binds
    // each button to this pointer.
    auto* menu = root->AddComponent<mc::SelectDifficultMenu>();
    menu->_needHideOtherMenus = false;  // a pop-up over the main menu
    menu->_popup = popup;
    // The name is used twice: as the visible label and, with "Button" appended, as the object's
    // name, for example "SenangButton".
    struct Choice {
        mc::LevelDifficult difficult;
        const char* name;
        ButtonStyle style;
    };
    const Choice choices[] = {{mc::LevelDifficult::Senang, "Senang", palette::GoButton},
                              {mc::LevelDifficult::Sederhana, "Sederhana", palette::PrimaryButton},
                              {mc::LevelDifficult::Susah, "Susah", palette::AccentButton},
                              {mc::LevelDifficult::Pakar, "Pakar", palette::DangerButton}};
    // The buttons land at 330, 130, -70 and -270, with 30 units between them as each is 170 tall.
    // A fifth would fall at -470, exactly on the close button, so the panel has to grow first.
    float y = 330;
    for (const Choice& choice : choices) {
        engine::Button* button = MakeButton(popup, std::string(choice.name) + "Button",
                                            choice.name, {700, 170}, {0, y}, choice.style);
        button->Owner()->AddComponent<menus::ButtonSound>();
        // Each button stores its own difficulty and passes it on through _onClick, so the handler
        // can tell the buttons apart by its argument alone.
        auto* difficult = button->Owner()->AddConfigured<mc::DifficultBtn>(
            [&](mc::DifficultBtn& b) { b._difficult = choice.difficult; });
        difficult->_onClick.Add(engine::Action<mc::LevelDifficult>::Bind(
            menu, &mc::SelectDifficultMenu::OnClickDifficultBtn));
        y -= 200;
    }
    MakeCloseButton(popup, {0, -470});
    return menu;
}

// Assembled from the inside out, because each part needs a pointer to one made earlier: the pie
// and the prize pop-up go to Spin, and Spin goes to the button and finally to the SpinMenu on the
// root.
menus::SpinMenu* BuildSpinMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "SpinMenu");
    MakeBackdrop(root);
    // MakeMenuRoot has already put a canvas group on the root, so this fetches that one instead of
    // adding a second.
    auto* group = root->GetComponent<engine::CanvasGroup>();
    GameObject* panel = MakePanel(root, "Panel", {1000, 1500}, {0, 0}, "Roda Hadiah");

    // The wheel's measures follow from this radius: an 800 unit square, prizes 264 from the centre
    // (0.66 * 400) and the pointer at 420. The panel's size and the other offsets are fixed, so a
    // larger wheel needs those adjusted too.
    const float radius = 400;
    GameObject* wheel = MakeElement(panel, "Wheel", {2 * radius, 2 * radius}, {0, 60});
    // Spin receives this element as _bgRt. Only the pie hangs below it; the hub and the pointer
    // are children of the wheel itself, so rotating this element leaves them in place.
    GameObject* turning = MakeElement(wheel, "Turning", {2 * radius, 2 * radius});
    GameObject* pieObject = MakeElement(turning, "Pie", {2 * radius, 2 * radius});
    // A radially filled circle shows as a sector whose angle depends on the fill amount. That
    // amount is not set here; the image is passed to the Pie as _image.
    engine::Image* slice = pieObject->AddConfigured<engine::Image>([](engine::Image& i) {
        i.sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/circle.svg", {800, 800}});
        i.type = engine::ImageType::Filled;
        i.fillMethod = engine::FillMethod::Radial360;
        i.fillOrigin = 0;
        i.fillClockwise = true;
    });
    GameObject* line = MakeImage(pieObject, "Line", Color::White(), {8, radius}, {0, 0})->Owner();
    // With the pivot at its foot the line runs from the centre to the rim, 0 to 400, and rotates
    // about the wheel's centre. A centred pivot would make it reach from -200 to 200.
    line->Rect().pivot = {0.5f, 0};
    // A zero-sized element at the wheel's centre. Rotating it swings the prize, 264 units out,
    // around the circle without changing its distance from the centre.
    GameObject* prizeRt = MakeElement(pieObject, "PrizeRt", {0, 0});
    GameObject* prize = MakeElement(prizeRt, "Prize", {160, 200}, {0, radius * 0.66f});
    prize->AddComponent<morvik::KeepUpright>();
    engine::Image* prizeIcon = MakeImage(prize, "Icon", Color::White(), {90, 90}, {0, 40});
    engine::Text* prizeCount = MakeText(prize, "Count", "", 56, palette::Ink, {160, 80}, {0, -40});
    auto* pie = pieObject->AddConfigured<menus::Pie>([&](menus::Pie& p) {
        p._line2 = line;
        p._prizeRt = prizeRt;
        p._iconImage = prizeIcon;
        p._countText = prizeCount;
        p._image = slice;
    });
    // Made after the turning part so that it covers the point where the slices meet.
    engine::Image* hub = MakeImage(wheel, "Hub", Color::White(), {150, 150});
    hub->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/circle.svg", {256, 256}});
    engine::Image* pointer =
        MakeImage(wheel, "Pointer", Color::White(), {110, 110}, {0, radius + 20});
    // At 110 units tall and centred on 420, the pointer covers 365 to 475 and so overlaps the rim
    // by 35 units.
    pointer->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/pointer.svg", {128, 128}});

    // The prize pop-up over the wheel.
    engine::Image* prizePanel = MakeImage(panel, "SpinPrize", Color::White(), {560, 420}, {0, 60});
    prizePanel->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ui/panel.svg", {768, 768}});
    MakeText(prizePanel->Owner(), "Title", "Tahniah!", 72, palette::Ink, {500, 110}, {0, 130});
    engine::Image* wonIcon = MakeImage(prizePanel->Owner(), "Icon", Color::White(), {130, 130});
    engine::Text* wonCount =
        MakeText(prizePanel->Owner(), "Count", "", 72, palette::Ink, {400, 100}, {0, -130});
    auto* spinPrize = prizePanel->Owner()->AddConfigured<menus::SpinPrize>([&](menus::SpinPrize& p) {
        p._iconImage = wonIcon;
        p._countText = wonCount;
    });

    // Spin sits on the wheel, not on the part given as _bgRt. Its _piePrefab is the pie built
    // above, an object in the scene and not a loaded asset, so changes to that pie's look are made
    // there.
    auto* spin = wheel->AddConfigured<menus::Spin>([&](menus::Spin& s) {
        s._piePrefab = pie;
        s._colors = {Color::Hex(0xFFD166), Color::Hex(0x7BC6E8), Color::Hex(0xA5D6A7),
                     Color::Hex(0xF4A3B5)};
        s._bgRt = turning;
        // Every amount gets a config object of its own; one shared object would give all eight
        // entries the same prize. The cast is needed because braces do not allow an int variable
        // to narrow to double.
        for (int coins : {5, 10, 15, 20, 25, 30, 40, 50}) {
            auto prizeConfig = std::make_shared<morvik::RewardResourcesConfig>();
            prizeConfig->Resources = {{"coin", static_cast<double>(coins)}};
            s._prizes.push_back(prizeConfig);
        }
        s._spinPrize = spinPrize;
    });

    engine::Button* spinButton =
        MakeButton(panel, "SpinButton", "", {560, 170}, {0, -480}, palette::PrimaryButton);
    // This label and the Reward element below lie on the same spot of the button. ButtonSpin holds
    // both, as _freeText and _rewardBg, so that it can tell the two faces apart.
    engine::Text* freeText = MakeText(spinButton->Owner(), "Free", "Putar Percuma", 60,
                                      palette::PrimaryButton.label, {540, 150});
    GameObject* rewardBg = MakeElement(spinButton->Owner(), "Reward", {540, 150});
    MakeText(rewardBg, "AdLabel", "[AD] Putar", 60, palette::PrimaryButton.label, {540, 150});
    // Spins left, or when to come back: a line of its own above the button.
    engine::Text* count = MakeText(panel, "SpinsLeft", "", 52, palette::Ink, {900, 90}, {0, -360});
    spinButton->Owner()->AddComponent<menus::ButtonSound>();
    spinButton->Owner()->AddConfigured<menus::ButtonSpin>([&](menus::ButtonSpin& b) {
        b._freeText = freeText;
        b._rewardBg = rewardBg;
        b._countText = count;
        b._spin = spin;
    });
    MakeCloseButton(panel, {0, -650});
    return root->AddConfigured<menus::SpinMenu>([&](menus::SpinMenu& menu) {
        menu._needHideOtherMenus = false;  // a pop-up over the main menu
        menu._canvasGroup = group;
        menu._spin = spin;
    });
}

// Creates the text lines without content and stores them in _lines in the order of
// MathCrossStats::Difficulties, so an index means the same difficulty in both.
mc::StatsMenu* BuildStatsMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "StatsMenu");
    MakeBackdrop(root);
    GameObject* panel = MakePanel(root, "Panel", {1000, 1100}, {0, 0}, "Statistik");
    auto* menu = root->AddComponent<mc::StatsMenu>();
    // Lines are 150 tall and 160 apart, starting at 300. A fifth would be centred on -340 and
    // reach down to -415, running into the close button at -400.
    float y = 300;
    for (mc::LevelDifficult difficult : mc::MathCrossStats::Difficulties) {
        menu->_lines.emplace_back(MakeText(panel, "Line" + mc::ToString(difficult), "", 44,
                                           palette::Ink, {940, 150}, {0, y}));
        y -= 160;
    }
    MakeCloseButton(panel, {0, -400});
    return menu;
}

// The counter here is display only: unlike the one in the top bar, it gets no button to open this
// menu again.
mc::CoinsMenu* BuildCoinsMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "CoinsMenu");
    MakeBackdrop(root);
    GameObject* panel = MakePanel(root, "Panel", {900, 700}, {0, 0}, "Syiling");
    MakeCoinCounter(panel, {0, 60});
    MakeText(panel, "Hint", "Kutip syiling di papan permainan!", 52, palette::Ink, {820, 100},
             {0, -90});
    MakeCloseButton(panel, {0, -230});
    return root->AddConfigured<mc::CoinsMenu>(
        [](mc::CoinsMenu& menu) { menu._needHideOtherMenus = false; });
}

}  // namespace

// Ties each menu type to the function that builds it. The scene refers to menus by type through
// MenuPrefab::Of, so a type and its builder must stay paired here.
void RegisterMathCrossMenuSceneMenus() {
    menus::MenuBlueprints::Register<mc::MainMenu>(BuildMainMenu);
    menus::MenuBlueprints::Register<mc::SelectDifficultMenu>(BuildSelectDifficultMenu);
    menus::MenuBlueprints::Register<menus::SpinMenu>(BuildSpinMenu);
    menus::MenuBlueprints::Register<mc::CoinsMenu>(BuildCoinsMenu);
    menus::MenuBlueprints::Register<mc::StatsMenu>(BuildStatsMenu);
}

// Lays down the background, then the top bar, and hands the canvas to the menus service last. The
// main menu is passed apart from the list of other menus, so a new pop-up belongs in the list.
void BuildMathCrossMenuScene(engine::Scene& scene) {
    GameObject* canvas = MakeCanvas(scene, "MenuCanvas");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });
    GameObject* topBar = MakeElement(canvas, "TopBar", {1080, 160});
    topBar->Rect().SetAnchors({0, 1}, {1, 1});
    topBar->Rect().pivot = {0.5f, 1};
    // With the anchors stretched from left to right, the width is an offset from the parent's.
    // Zero makes the bar as wide as the canvas; keeping the 1080 given at creation would make it
    // that much wider.
    topBar->Rect().sizeDelta = {0, 160};
    topBar->Rect().anchoredPosition = {0, -20};
    GameObject* coins = MakeCoinCounter(topBar, {-340, -80});
    coins->AddConfigured<menus::ButtonOpenMenu>(
        [](menus::ButtonOpenMenu& b) { b._menu = menus::MenuPrefab::Of<mc::CoinsMenu>(); });
    // The counter is not made by MakeButton, so it needs a Button component of its own to take
    // taps; the settings button already has one.
    coins->AddComponent<engine::Button>();
    engine::Button* settings =
        MakeButton(topBar, "SettingsButton", "Tetapan", {300, 110}, {360, -80}, palette::PrimaryButton);
    settings->Owner()->AddConfigured<menus::ButtonOpenMenu>(
        [](menus::ButtonOpenMenu& b) { b._menu = menus::MenuPrefab::Of<mc::SettingsMenu>(); });
    settings->Owner()->AddComponent<menus::ButtonSound>();
    AddMenusService(canvas, menus::MenuPrefab::Of<mc::MainMenu>(),
                    {menus::MenuPrefab::Of<mc::SelectDifficultMenu>(),
                    menus::MenuPrefab::Of<menus::SpinMenu>(),
                    menus::MenuPrefab::Of<mc::CoinsMenu>(),
                    menus::MenuPrefab::Of<mc::StatsMenu>(),
                    menus::MenuPrefab::Of<mc::SettingsMenu>(),
                    menus::MenuPrefab::Of<menus::ConfirmMenu>(),
                    menus::MenuPrefab::Of<menus::TextMessageMenu>()});
}

}  // namespace ceria::app
