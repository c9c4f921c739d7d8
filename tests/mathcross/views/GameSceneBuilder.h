// A math-cross game scene built in code for the view tests and the drag benchmark: the game view
// with its start-data receiver, a board area and a tray area each holding a container, a drag
// layer with the touch controller, timer and difficulty labels, and the three blueprints (tile,
// square, coin) kept inactive. Canvases map reference units one to one onto a 1080 × 1920
// screen, so positions here are screen pixels. Also the helpers that find where a model square or
// a tray place lies on screen, worked out from the layout rules rather than taken from the views,
// and a saved level that a test plants so the game continues exactly that board.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Ui.h"
#include "frame/GameParams.h"
#include "frame/ParamTable.h"
#include "frame/SceneParams.h"
#include "game/TouchInput.h"
#include "mathcross/game/LevelSaveModel.h"
#include "mathcross/model/Cell.h"
#include "mathcross/views/BoardView.h"
#include "mathcross/views/CellView.h"
#include "mathcross/views/GridCellView.h"
#include "mathcross/views/MathCrossGameView.h"
#include "mathcross/views/PocketView.h"
#include "mathcross/views/RewardResourceView.h"
#include "menus/TextTimer.h"

namespace morvik::mathcross::test_support {

inline constexpr engine::Vec2 SCREEN{1080, 1920};
inline constexpr float SQUARE = 100;

struct SceneLayout {
    engine::Vec2 boardArea{1000, 1000};
    engine::Vec2 boardAreaAt{0, 300};  // from the screen's centre
    engine::Vec2 pocketArea{1000, 400};
    engine::Vec2 pocketAreaAt{0, -500};
    engine::Vec2 shiftPosition{0, 0};
};

struct GameScene {
    engine::GameObject* viewObject = nullptr;
    SceneParams* sceneParams = nullptr;
    MathCrossGameView* view = nullptr;
    BoardView* boardView = nullptr;
    PocketView* pocketView = nullptr;
    framework::TouchableController* controller = nullptr;
    engine::GameObject* dragLayer = nullptr;
    engine::Text* timerLabel = nullptr;
    engine::Text* difficultLabel = nullptr;
};

inline engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                   engine::Vec2 size, engine::Vec2 at = {0, 0}) {
    engine::GameObject* element = engine::GameObject::Create(name, parent);
    element->Rect().sizeDelta = size;
    element->Rect().anchoredPosition = at;
    return element;
}

// The scene under `canvas`, its fields set before any of its components wakes, as a scene build
// does; `configure` may set more of the view's fields.
template <typename Configure>
GameScene BuildGameScene(engine::GameObject* canvas, const SceneLayout& layout,
                         Configure&& configure) {
    using engine::GameObject;
    GameScene scene;
    engine::AwakeScope build;

    GameObject* blueprints = Element("Blueprints", canvas, {0, 0});
    blueprints->SetActive(false);
    GameObject* tile = Element("Tile", blueprints, {SQUARE, SQUARE});
    auto* background = tile->AddComponent<engine::Image>();
    GameObject* label = Element("Label", tile, {0, 0});
    label->Rect().Stretch();
    auto* text = label->AddComponent<engine::Text>();
    GameObject* wrongMark = Element("WrongMark", tile, {30, 30}, {45, 45});
    wrongMark->SetActive(false);
    auto* tileView = tile->AddConfigured<CellView>([&](CellView& v) {
        v._bgImage = background;
        v._valueTxt = text;
        v._wrongMark = wrongMark;
    });
    GameObject* square = Element("Square", blueprints, {SQUARE, SQUARE});
    square->AddComponent<engine::Image>()->raycastTarget = false;
    auto* squareView = square->AddComponent<GridCellView>();
    // Markers are placed by their own size, so the marker is a square with a smaller picture.
    GameObject* coin = Element("Coin", blueprints, {SQUARE, SQUARE});
    Element("Icon", coin, {60, 60})->AddComponent<engine::Image>()->raycastTarget = false;
    auto* coinView = coin->AddComponent<RewardResourceView>();

    scene.viewObject = Element("GameView", canvas, {0, 0});
    scene.viewObject->Rect().Stretch();
    scene.sceneParams = scene.viewObject->AddComponent<SceneParams>();
    scene.viewObject->AddComponent<engine::CanvasGroup>();

    GameObject* boardArea =
        Element("BoardArea", scene.viewObject, layout.boardArea, layout.boardAreaAt);
    GameObject* boardCells = Element("BoardCells", boardArea, {0, 0});
    scene.boardView = boardArea->AddConfigured<BoardView>([&](BoardView& b) {
        b._cellsParent = boardCells;
        b._gridCellPrefab = squareView;
        b._rewardResourcePrefab = coinView;
    });
    GameObject* pocketArea =
        Element("PocketArea", scene.viewObject, layout.pocketArea, layout.pocketAreaAt);
    GameObject* pocketCells = Element("PocketCells", pocketArea, {0, 0});
    scene.pocketView = pocketArea->AddConfigured<PocketView>([&](PocketView& p) {
        p._cellsParent = pocketCells;
        p._gridCellPrefab = squareView;
    });

    scene.dragLayer = Element("DragLayer", scene.viewObject, {0, 0});
    scene.dragLayer->Rect().Stretch();
    scene.controller = scene.dragLayer->AddConfigured<framework::TouchableController>([&](auto& c) {
        c._touchableParent = scene.dragLayer;
        c._shiftPosition = layout.shiftPosition;
    });

    GameObject* timer = Element("Timer", scene.viewObject, {300, 100}, {-300, 880});
    scene.timerLabel = timer->AddComponent<engine::Text>();
    auto* timerText = timer->AddComponent<menus::TextTimer>();
    GameObject* difficult = Element("Difficult", scene.viewObject, {300, 100}, {300, 880});
    scene.difficultLabel = difficult->AddComponent<engine::Text>();

    scene.view = scene.viewObject->AddConfigured<MathCrossGameView>([&](MathCrossGameView& v) {
        v._boardView = scene.boardView;
        v._pocketView = scene.pocketView;
        v._cellViewPrefab = tileView;
        v._timerText = timerText;
        v._difficultText = scene.difficultLabel;
        v._touchableController = scene.controller;
        configure(v);
    });
    return scene;
}

inline GameScene BuildGameScene(engine::GameObject* canvas, const SceneLayout& layout = {}) {
    return BuildGameScene(canvas, layout, [](MathCrossGameView&) {});
}

// Hands the view its start data as the scene loader does.
inline void Deliver(const GameScene& scene, const ParamTablePtr& customData, int level = 1) {
    auto table = std::make_shared<ParamTable>();
    table->Set("gameParams", GameParams(level, OrderAssetType::Levels, customData));
    scene.sceneParams->SetData(table);
}

inline ParamTablePtr Custom(LevelDifficult difficult, bool allCellsToBoard = false) {
    auto custom = std::make_shared<ParamTable>();
    custom->Set("difficult", difficult);
    if (allCellsToBoard) custom->Set("allCellsToBoard", true);
    return custom;
}

// Where the centre of model square `square` (fractional) lies on screen: view cell
// (x, Size.y − 1 − y) counted in squares from the container's lower-left corner.
inline engine::Vec2 ScreenOfSquare(const BoardView& boardView, engine::Int2 size,
                                   engine::Vec2 square) {
    const engine::RectTransform& cells = boardView.CellsParent()->Rect();
    engine::Vec2 corners[4];
    cells.GetWorldCorners(corners);
    const float step = SQUARE * cells.LossyScale().x;
    return corners[0] + engine::Vec2{(square.x + 0.5f) * step,
                                     (static_cast<float>(size.y) - 1 - square.y + 0.5f) * step};
}

// A tile of a planted level: `value` standing on `at`, generated for `correct`.
inline CellPtr Tile(int32_t value, engine::Int2 correct, bool locked = false) {
    auto tile = std::make_shared<Cell>(value, correct);
    tile->IsLocked = locked;
    return tile;
}

}  // namespace morvik::mathcross::test_support
