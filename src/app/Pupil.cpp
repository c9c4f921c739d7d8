/*
 * Turns the state of the running game into one drag command. PlanNextSolvingDrag takes the front
 * tile of the pocket, SquareCentre finds the square it belongs on, PlanDrag works out where the
 * pointer must let go, and DragCommand writes the script line. Nothing is kept between calls, so a
 * plan holds only for the layout it was made from.
 */
#include "app/Pupil.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/script/ScriptDriver.h"
#include "game/TouchInput.h"
#include "mathcross/views/BoardView.h"
#include "mathcross/views/CellView.h"
#include "mathcross/views/GridCellView.h"
#include "mathcross/views/MathCrossGameView.h"

namespace ceria::app {

namespace mc = morvik::mathcross;

mc::MathCrossGameView* FindGameView() { return FindInLoadedScenes<mc::MathCrossGameView>(); }

std::optional<engine::Vec2> SquareCentre(engine::Int2 square) {
    mc::MathCrossGameView* view = FindGameView();
    if (!view || !view->GetBoard() || !view->_boardView) return std::nullopt;
    const auto& grid = view->GetBoard()->GridIndexes();
    std::vector<mc::GridCellView*> cells = view->_boardView->GridCells();
    // The cell views are matched to the board's indexes by position, and the loop stops at the
    // shorter list.
    for (size_t k = 0; k < grid.size() && k < cells.size(); ++k)
        if (grid[k] == square) return cells[k]->Rect().WorldCenter();
    return std::nullopt;
}

std::optional<PlannedDrag> PlanDrag(const mc::CellView* tile, engine::Vec2 tileTarget, Hand hand) {
    mc::MathCrossGameView* view = FindGameView();
    if (!view || !tile) return std::nullopt;
    auto* controller = view->_touchableController.Get();
    engine::GameObject* layer = controller ? controller->_touchableParent.Get() : nullptr;
    // Stays zero for the mouse, or when there is no drag layer, and the pointer then lets go on
    // the target itself.
    engine::Vec2 lift{0, 0};
    if (layer && hand == Hand::Finger) {
        // The controller lifts a dragged tile by its shift plus half its height, in the drag
        // layer's space.
        engine::Vec2 local{controller->_shiftPosition.x,
                           controller->_shiftPosition.y + tile->Rect().Size().y * 0.5f};
        // Converts the offset as a vector, so the layer's scale applies but its position does not.
        // A shift of 40 and a tile 100 high give 90, or 180 pixels at scale 2; for a target at
        // height 900 the finger lets go at 720.
        lift = layer->Rect().LocalToWorld().ApplyVector(local);
    }
    return PlannedDrag{tile->Rect().WorldCenter(), tileTarget - lift, hand};
}

std::optional<PlannedDrag> PlanNextSolvingDrag(Hand hand) {
    mc::MathCrossGameView* view = FindGameView();
    if (!view || !view->GetPocket() || view->GetPocket()->Cells().empty()) return std::nullopt;
    const mc::CellPtr& tile = view->GetPocket()->Cells().front();
    std::optional<engine::Vec2> target = SquareCentre(tile->CorrectIndex);
    if (!target) return std::nullopt;
    // A tile without a view gives a null pointer here, which PlanDrag answers with no drag.
    return PlanDrag(view->FindCellView(tile.get()), *target, hand);
}

std::string DragCommand(const engine::ScriptDriver& driver, const PlannedDrag& drag,
                        float seconds) {
    // Plans are in screen pixels, while the script line is written in the driver's reference
    // coordinates.
    engine::Vec2 from = driver.ToReference(drag.from);
    engine::Vec2 to = driver.ToReference(drag.to);
    return engine::Format("{0} {1} {2} {3} {4} {5}",
                          drag.hand == Hand::Finger ? "touch-drag" : "drag", from.x, from.y, to.x,
                          to.y, seconds);
}

}  // namespace ceria::app
