// The view of one math-cross tile: its text and a background tinted by the tile's state, short
// tweens that carry it to its square or tray place, and the drag handle of a tile the player may
// move.
//
// Colours follow (IsLocked, IsCorrect): a fixed tile is yellow until its equation holds and then
// green with black text; a placed or tray tile is green with dark-green text, and red when it
// stands in a complete but wrong equation. They are refreshed every time the tile's check result
// is written, and when the tile is locked.
//
// Invariants: the view follows exactly one tile for its whole life. A tile that is locked when the
// view is made gets no drag handle; Lock() takes the handle away from a tile locked later (by the
// lamp), at once for pointer input and by the end of the frame as a component. One move tween and
// one scale tween run at most; a new move, or the start of a drag, ends the running one. A
// duration of 0 or less places at once. The view stops listening to the tile and to its handle
// when it is destroyed.
//
// Designer fields: `_bgImage` (the background image, which should be the raycast target of the
// tile's root element so a press finds the drag handle) and `_valueTxt` (the label).
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Ui.h"
#include "game/TouchInput.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross {

class CellView : public engine::Component {
    ENGINE_COMPONENT(CellView)

    struct TileColors {
        engine::Color Background;
        engine::Color Text;
    };
    static constexpr TileColors LockedCorrect{{0, 1, 0, 1}, {0, 0, 0, 1}};
    static constexpr TileColors LockedUncorrect{{1, 0.92156863f, 0.015686275f, 1}, {0, 0, 0, 1}};
    static constexpr TileColors UnlockedCorrect{{0, 1, 0, 1}, {0, 0.5f, 0, 1}};
    static constexpr TileColors UnlockedUncorrect{{1, 0, 0, 1}, {1, 0, 0, 1}};
    static constexpr TileColors ColorsFor(bool isLocked, bool isCorrect) {
        if (isLocked) return isCorrect ? LockedCorrect : LockedUncorrect;
        return isCorrect ? UnlockedCorrect : UnlockedUncorrect;
    }

    engine::Handle<engine::Image> _bgImage;  // designer-set
    engine::Handle<engine::Text> _valueTxt;  // designer-set

    const CellPtr& Model() const { return _model; }
    // The drag handle; nullptr for a locked tile.
    framework::Touchable* GetTouchable() const { return _touchable.Get(); }

    // Follows `tile`: text, colours, and a drag handle when the tile is not locked.
    void Init(CellPtr tile);
    // The tile has become fixed: no more drags, and the colours of a fixed tile.
    void Lock();

    void ToAnchorPosition(engine::Vec2 position, float duration);
    void ToLocalPosition(engine::Vec3 position, float duration);
    void ToScale(engine::Vec3 scale, float duration);

    void OnDestroy() override;

private:
    void Refresh();
    void OnBegan(framework::Touchable* touchable, const engine::PointerEventData& data);
    engine::Action<framework::Touchable*, const engine::PointerEventData&> BeganAction();
    void StopListening();
    void DropTouchable();

    CellPtr _model;
    engine::TweenHandle _moveTween;
    engine::TweenHandle _scaleTween;
    engine::Handle<framework::Touchable> _touchable;
};

}  // namespace morvik::mathcross
