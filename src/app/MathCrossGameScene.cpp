// Build index 3, the puzzle game scene: the board and the tray with their tile views, the drag
// layer, the timer and difficulty labels, the coin counter that rewards fly to, the lamp hint,
// and the in-game, pause, settings, win, coins and message menus.
#include "app/AppScenes.h"
#include "app/GameSounds.h"
#include "app/MenuLook.h"
#include "app/SharedMenus.h"
#include "app/UiBuild.h"
#include "engine/ui/EventSystem.h"
#include "frame/SceneParams.h"
#include "game/GameStateChecker.h"
#include "game/HintButtonUniversal.h"
#include "game/HintsView.h"
#include "game/TouchInput.h"
#include "mathcross/game/MathCrossGameConfig.h"
#include "mathcross/menus/PlainMenus.h"
#include "mathcross/menus/WinMenu.h"
#include "mathcross/views/BoardView.h"
#include "mathcross/views/CellView.h"
#include "mathcross/views/ComfortButton.h"
#include "mathcross/views/GridCellView.h"
#include "mathcross/views/MathCrossGameView.h"
#include "mathcross/views/PocketView.h"
#include "mathcross/views/RewardResourceView.h"
#include "menus/Buttons.h"
#include "menus/FlyResource.h"
#include "menus/MenusService.h"
#include "menus/TextMessageMenu.h"
#include "menus/TextTimer.h"
#include "menus/Widgets.h"

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace menus = morvik::menus;
namespace mc = morvik::mathcross;

namespace {

constexpr float SQUARE = 120;  // a board square and a tile, in reference units

// The size belongs to the sprite, not to the element that shows it: the 96-unit coin icon of the
// win menu uses a 128-unit sprite. Each call makes a new sprite object.
std::shared_ptr<engine::Sprite> SpriteOf(const char* path, Vec2 size) {
    return std::make_shared<engine::Sprite>(engine::Sprite{path, size});
}

// Board squares, coin markers and tiles sit at the lower-left corner of their container.
GameObject* MakeCellElement(GameObject* parent, const std::string& name) {
    GameObject* go = MakeElement(parent, name, {SQUARE, SQUARE});
    // Both anchors meet in one point, so the element keeps its 120 by 120 size when the container
    // around it is resized.
    go->Rect().SetAnchors({0, 0}, {0, 0});
    return go;
}

// The menu component goes on the root last and is the return value, as in the other two menu
// builders here, so that the function can be registered under its menu type.
mc::GameMenu* BuildGameMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "GameMenu");
    // The in-game menu is see-through: it only carries the pause button over the board.
    root->GetComponent<engine::CanvasGroup>()->blocksRaycasts = true;
    engine::Button* pause =
        MakeButton(root, "PauseButton", "Jeda", {260, 120}, {-380, 860}, palette::PrimaryButton);
    // The target is named by its type, so this menu can be built without a finished pause menu at
    // hand.
    pause->Owner()->AddConfigured<menus::ButtonOpenMenu>(
        [](menus::ButtonOpenMenu& b) { b._menu = menus::MenuPrefab::Of<mc::PauseMenu>(); });
    pause->Owner()->AddComponent<menus::ButtonSound>();
    return root->AddComponent<mc::GameMenu>();
}

mc::PauseMenu* BuildPauseMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "PauseMenu");
    MakeBackdrop(root);
    GameObject* panel = MakePanel(root, "Panel", {900, 980}, {0, 0}, "Jeda");
    engine::Button* resume =
        MakeButton(panel, "ResumeButton", "Sambung", {700, 170}, {0, 190}, palette::GoButton);
    resume->Owner()->AddConfigured<menus::ButtonCloseMenu>(
        [](menus::ButtonCloseMenu& b) { b._nextMenu = menus::MenuPrefab::Of<mc::GameMenu>(); });
    engine::Button* settings =
        MakeButton(panel, "SettingsButton", "Tetapan", {700, 170}, {0, -10}, palette::PrimaryButton);
    settings->Owner()->AddConfigured<menus::ButtonOpenMenu>(
        [](menus::ButtonOpenMenu& b) { b._menu = menus::MenuPrefab::Of<mc::SettingsMenu>(); });
    engine::Button* quit =
        MakeButton(panel, "MenuButton", "Menu Utama", {700, 170}, {0, -210}, palette::AccentButton);
    quit->Owner()->AddConfigured<menus::ButtonGotoScene>(
        [](menus::ButtonGotoScene& b) { b._sceneIndex = MATH_CROSS_MENU_SCENE; });
    for (engine::Button* b : {resume, settings, quit}) b->Owner()->AddComponent<menus::ButtonSound>();
    // Escape and the back key go back to the game as "Sambung" does.
    panel->AddConfigured<engine::CancelTarget>([resume](engine::CancelTarget& t) { t.button = resume; });
    return root->AddComponent<mc::PauseMenu>();
}

// A caption with an optional picture before it. `icon` may be null, and the text then gets the
// full 600-unit width, centred, instead of 420 units moved 60 to the right.
menus::TextWithIcon* MakeTextWithIcon(GameObject* parent, const std::string& name, Vec2 position,
                                      const char* icon, int fontSize, Color color) {
    GameObject* go = MakeElement(parent, name, {600, 120}, position);
    engine::Image* image = MakeImage(go, "Icon", Color::White(), {96, 96}, {-120, 0});
    image->sprite = icon ? SpriteOf(icon, {128, 128}) : nullptr;
    // The image object is made even without a picture and then switched off, so `_icon` points at
    // an existing image in both cases.
    if (!icon) image->Owner()->SetActive(false);
    // Without an icon the text alone takes the middle.
    engine::Text* text = icon ? MakeText(go, "Text", "", fontSize, color, {420, 120}, {60, 0})
                              : MakeText(go, "Text", "", fontSize, color, {600, 120});
    return go->AddConfigured<menus::TextWithIcon>([&](menus::TextWithIcon& t) {
        t._icon = image;
        t._text = text;
    });
}

// Fixed labels are written here, while the difficulty, help, coin and claim texts start empty and
// are handed to WinMenu as fields. A new value on this panel therefore needs both a text here and
// a field in the block at the end.
mc::WinMenu* BuildWinMenu(GameObject* parent) {
    GameObject* root = MakeMenuRoot(parent, "WinMenu");
    MakeBackdrop(root);
    GameObject* panel = MakePanel(root, "Panel", {940, 1240}, {0, 0}, "Tahniah!");
    MakeText(panel, "Subtitle", "Semua persamaan betul!", 60, palette::Ink, {860, 100}, {0, 400});
    engine::Text* difficult = MakeText(panel, "Difficult", "", 56, palette::Ink, {860, 90}, {0, 300});
    MakeText(panel, "TimeLabel", "Masa", 56, palette::Ink, {300, 90}, {-180, 190});
    engine::Text* time = MakeText(panel, "Time", "00:00", 64, palette::Ink, {300, 90}, {180, 190});
    // The timer component sits on the same object as the text it belongs to. Unlike the timer over
    // the board, it leaves `_hideWhenAsked` at its default.
    auto* timer = time->Owner()->AddComponent<menus::TextTimer>();
    MakeText(panel, "CoinsLabel", "Syiling dikutip", 56, palette::Ink, {500, 90}, {-150, 70});
    engine::Text* help = MakeText(panel, "Help", "", 52, palette::Ink, {860, 80}, {0, -20});
    menus::TextWithIcon* coins =
        MakeTextWithIcon(panel, "Coins", {230, 70}, "icons/coin.svg", 64, palette::Ink);
    // The button's own label stays empty because the ClaimText child made next carries the words;
    // a label here would be drawn in the same place.
    engine::Button* claimX =
        MakeButton(panel, "ClaimXButton", "", {760, 170}, {0, -170}, palette::AccentButton);
    menus::TextWithIcon* claimText =
        MakeTextWithIcon(claimX->Owner(), "ClaimText", {0, 0}, nullptr, 60, palette::AccentButton.label);
    engine::Button* claim =
        MakeButton(panel, "ClaimButton", "Ambil", {760, 170}, {0, -370}, palette::GoButton);
    for (engine::Button* b : {claimX, claim}) b->Owner()->AddComponent<menus::ButtonSound>();
    // The component is added after the widgets, since it takes pointers to them. The title, the
    // subtitle and the labels for time and coins are not passed on, so they keep their text.
    return root->AddConfigured<mc::WinMenu>([&](mc::WinMenu& menu) {
        menu._difficultText = difficult;
        menu._timerText = timer;
        menu._coinsText = coins;
        menu._claimText = claimText;
        menu._claimX3Btn = claimX;
        menu._claimBtn = claim;
        menu._helpText = help;
    });
}

}  // namespace

// Builds a round lamp button with its icon and three badges: the number owned, the price and the
// reward. The game scene puts it under its inactive blueprints and gives it to HintsView as the
// model for the hint buttons.
morvik::HintButtonUniversal* MakeHintButtonModel(GameObject* parent) {
    engine::Image* body = MakeImage(parent, "HintButton", Color::Hex(0xFFE08A), {200, 200});
    body->sprite = SpriteOf("ui/circle.svg", {256, 256});
    // The group sits on the body, the parent of the icon and the badges, so its transparency and
    // input settings reach them too.
    auto* group = body->Owner()->AddComponent<engine::CanvasGroup>();
    body->Owner()->AddConfigured<engine::Button>([body](engine::Button& b) { b.targetGraphic = body; });
    engine::Image* icon = MakeImage(body->Owner(), "Icon", Color::White(), {130, 130});
    icon->sprite = SpriteOf("icons/lamp.svg", {128, 128});
    // The icon lies over the middle of the button; with its raycast off, the body's image behind
    // it takes the tap.
    icon->raycastTarget = false;
    // The badges share one size and one place, so they cover each other when shown together. They
    // are alternatives, which is why the function returns the badge object itself: the hint
    // component holds all three.
    auto badge = [&](const std::string& name, const ButtonStyle& style) {
        engine::Image* b = MakeImage(body->Owner(), name, style.fill, {120, 70}, {60, -80});
        b->sprite = SpriteOf("ui/button.svg", {768, 288});
        b->raycastTarget = false;
        return b->Owner();
    };
    GameObject* countParent = badge("Count", palette::GoButton);
    engine::Text* countText = MakeText(countParent, "Value", "0", 44, palette::GoButton.label, {120, 70});
    // The count is tied to the "hint_lamp" resource by its id, while the price below is a plain
    // text that the hint component holds directly.
    auto* countValue = countText->Owner()->AddConfigured<menus::TextResourceValue>(
        [](menus::TextResourceValue& v) { v._resourceId = "hint_lamp"; });
    GameObject* priceParent = badge("Price", palette::AccentButton);
    engine::Text* priceText = MakeText(priceParent, "Value", "", 44, palette::AccentButton.label, {120, 70});
    GameObject* rewardParent = badge("Reward", palette::DangerButton);
    MakeText(rewardParent, "Value", "AD", 44, palette::DangerButton.label, {120, 70});
    // The reward's text is not handed over, only its badge, so "AD" stays as written above.
    auto* hint = body->Owner()->AddConfigured<morvik::HintButtonUniversal>(
        [&](morvik::HintButtonUniversal& h) {
            h._rewardParent = rewardParent;
            h._priceParent = priceParent;
            h._countParent = countParent;
            h._canvasGroup = group;
            h._countText = countValue;
            h._priceText = priceText;
            h._iconImage = icon;
        });
    body->Owner()->AddComponent<menus::ButtonSound>();
    return hint;
}

// Stores the build functions under their menu types, the same types that MenuPrefab::Of names in
// the buttons and in the scene. SettingsMenu, CoinsMenu and TextMessageMenu are used by the scene
// too but are not registered by this function.
void RegisterMathCrossGameSceneMenus() {
    menus::MenuBlueprints::Register<mc::GameMenu>(BuildGameMenu);
    menus::MenuBlueprints::Register<mc::PauseMenu>(BuildPauseMenu);
    menus::MenuBlueprints::Register<mc::WinMenu>(BuildWinMenu);
}

void BuildMathCrossGameScene(engine::Scene& scene) {
    GameObject* canvas = MakeCanvas(scene, "GameCanvas");
    MakeFullScreen(canvas, "Background")->AddConfigured<engine::Image>([](engine::Image& i) {
        i.color = palette::Background;
    });

    // Blueprints live under an inactive holder: their copies wake, they never do.
    GameObject* blueprints = MakeFullScreen(canvas, "Blueprints");
    blueprints->SetActive(false);
    GameObject* square = MakeCellElement(blueprints, "GridCell");
    square->AddConfigured<engine::Image>([](engine::Image& i) {
        i.sprite = SpriteOf("ui/square.svg", {128, 128});
        i.raycastTarget = false;
    });
    auto* gridCellPrefab = square->AddComponent<mc::GridCellView>();
    GameObject* reward = MakeCellElement(blueprints, "Reward");
    reward->AddConfigured<engine::Image>([](engine::Image& i) {
        i.sprite = SpriteOf("icons/coin.svg", {128, 128});
        i.color = Color(1, 1, 1, 0.9f);
        i.raycastTarget = false;
    });
    reward->Rect().localScale = {0.6f, 0.6f, 1};
    auto* rewardPrefab = reward->AddComponent<mc::RewardResourceView>();
    GameObject* tile = MakeCellElement(blueprints, "Tile");
    engine::Image* tileBg = tile->AddConfigured<engine::Image>(
        [](engine::Image& i) { i.sprite = SpriteOf("ui/tile.svg", {128, 128}); });
    engine::Text* tileText = MakeText(tile, "Value", "", 64, Color::Black(), {SQUARE, SQUARE});
    // The mark of a tile in a wrong equation: a dark badge with "!" in the upper right corner.
    engine::Image* wrongMark = MakeImage(tile, "WrongMark", palette::Ink, {46, 46}, {40, 40});
    wrongMark->sprite = SpriteOf("ui/circle.svg", {256, 256});
    wrongMark->raycastTarget = false;
    MakeText(wrongMark->Owner(), "Sign", "!", 36, Color::White(), {46, 46});
    wrongMark->Owner()->SetActive(false);
    auto* cellPrefab = tile->AddConfigured<mc::CellView>([&](mc::CellView& view) {
        view._bgImage = tileBg;
        view._valueTxt = tileText;
        view._wrongMark = wrongMark->Owner();
    });
    GameObject* flyIcon = MakeElement(blueprints, "FlyCoin", {90, 90});
    flyIcon->AddConfigured<engine::Image>([](engine::Image& i) {
        i.sprite = SpriteOf("icons/coin.svg", {128, 128});
        i.raycastTarget = false;
    });
    auto* flyPrefab = flyIcon->AddConfigured<menus::ImageResourceIcon>(
        [](menus::ImageResourceIcon& i) { i._resourceId = "coin"; });

    GameObject* game = MakeFullScreen(canvas, "Game");
    game->AddComponent<engine::CanvasGroup>();
    game->AddComponent<morvik::SceneParams>();

    engine::Text* difficult = MakeText(game, "Difficult", "", 64, palette::Ink, {500, 90}, {0, 880});
    engine::Text* time = MakeText(game, "Timer", "00:00", 72, palette::Ink, {400, 100}, {0, 790});
    auto* timer = time->Owner()->AddConfigured<menus::TextTimer>(
        [](menus::TextTimer& t) { t._hideWhenAsked = true; });
    GameObject* coins = MakeCoinCounter(game, {360, 860});

    GameObject* boardArea = MakeElement(game, "BoardArea", {1020, 1020}, {0, 200});
    GameObject* boardContainer = MakeElement(boardArea, "Cells", {SQUARE, SQUARE});
    auto* board = boardArea->AddConfigured<mc::BoardView>([&](mc::BoardView& view) {
        view._cellsParent = boardContainer;
        view._gridCellPrefab = gridCellPrefab;
        view._rewardResourcePrefab = rewardPrefab;
    });
    engine::Image* tray = MakeImage(game, "TrayArea", Color::Hex(0xF1E4C8), {1020, 380}, {0, -520});
    tray->sprite = SpriteOf("ui/panel.svg", {768, 768});
    tray->raycastTarget = false;
    GameObject* trayPlaces = MakeElement(tray->Owner(), "Places", {960, 320});
    GameObject* trayContainer = MakeElement(trayPlaces, "Cells", {SQUARE, SQUARE});
    auto* pocket = trayPlaces->AddConfigured<mc::PocketView>([&](mc::PocketView& view) {
        view._cellsParent = trayContainer;
        view._gridCellPrefab = gridCellPrefab;
    });

    GameObject* hints = MakeElement(game, "Hints", {220, 220}, {0, -830});
    morvik::HintButtonUniversal* hintModel = MakeHintButtonModel(blueprints);
    hints->AddConfigured<morvik::HintsView>([&](morvik::HintsView& view) { view._hintPrefab = hintModel; });

    // The comforts beside the lamp: take the last move back, or the same board from the start;
    // under the drag layer, so a dragged tile passes over them.
    struct Comfort {
        const char* name;
        const char* label;
        float x;
        mc::ComfortType type;
    };
    std::vector<mc::ComfortButton*> comforts;
    for (const Comfort& c : {Comfort{"UndoButton", "Undur", -340, mc::ComfortType::Undo},
                             Comfort{"RestartButton", "Ulang", 340, mc::ComfortType::Restart}}) {
        engine::Button* button =
            MakeButton(game, c.name, c.label, {300, 150}, {c.x, -830}, palette::PrimaryButton);
        // With nothing to undo the button dims to a darker face rather than fading: a faded
        // label would be too faint to read, and the pupil should still see what the button does.
        button->colors.disabledColor = engine::Color(0.55f, 0.55f, 0.55f, 1);
        comforts.push_back(button->Owner()->AddConfigured<mc::ComfortButton>(
            [&](mc::ComfortButton& b) { b._type = c.type; }));
        button->Owner()->AddComponent<menus::ButtonSound>();
    }

    GameObject* dragLayer = MakeFullScreen(game, "DragLayer");
    auto* controller = dragLayer->AddConfigured<morvik::framework::TouchableController>(
        [&](morvik::framework::TouchableController& c) {
            c._touchableParent = dragLayer;
            c._shiftPosition = {0, 60};
        });

    auto* gameView = game->AddConfigured<mc::MathCrossGameView>([&](mc::MathCrossGameView& view) {
        view._gameConfig = mc::MathCrossGameConfig::CreateDefault();
        view._gameMenu = menus::MenuPrefab::Of<mc::GameMenu>();
        view._boardView = board;
        view._pocketView = pocket;
        view._cellViewPrefab = cellPrefab;
        view._timerText = timer;
        view._difficultText = difficult;
        view._touchableController = controller;
    });
    for (mc::ComfortButton* comfort : comforts) comfort->_gameView = gameView;
    game->AddConfigured<morvik::GameStateChecker>([](morvik::GameStateChecker& checker) {
        checker._winMenu = menus::MenuPrefab::Of<mc::WinMenu>();
    });
    game->AddConfigured<GameSounds>([](GameSounds& sounds) {
        sounds._gameView = sounds.Owner()->GetComponent<mc::MathCrossGameView>();
    });

    // Coins collected on the board fly to the counter.
    auto* coinValue = coins->Find("Value")->GetComponent<menus::TextResourceValue>();
    auto* fly = canvas->AddComponent<menus::FlyAnimationBezier>();
    canvas->AddConfigured<menus::FlyResource>([&](menus::FlyResource& f) {
        f._destinations = {menus::FlyResourceDestination("coin", coins->Find("CoinIcon"), coinValue)};
        f._prefab = flyPrefab;
        f._flyAnimation = fly;
    });

    AddMenusService(canvas, menus::MenuPrefab::Of<mc::GameMenu>(),
                    {menus::MenuPrefab::Of<mc::PauseMenu>(),
                    menus::MenuPrefab::Of<mc::SettingsMenu>(),
                    menus::MenuPrefab::Of<mc::WinMenu>(),
                    menus::MenuPrefab::Of<mc::CoinsMenu>(),
                    menus::MenuPrefab::Of<menus::TextMessageMenu>()});
}

}  // namespace ceria::app
