// Touch input for puzzle pieces: one finger presses a piece, drags it and lets it go.
//
// TouchReceiver turns the event system's pointer notifications into a single-pointer touch
// protocol. It follows one pointer at a time: a press starts following (a second finger meanwhile
// is ignored), drags of that pointer are moves, and the touch ends on release (POINTER_UP) or when
// the drag of that pointer ends after its release (END_DRAG; a tap without a drag then never
// ends). While not interactable it ignores every notification except the end of a drag; when its
// element is disabled it forgets its pointer without a word.
//
// Touchable is a receiver on a draggable piece that also reports itself with each notification.
// TouchableController runs the drags of the pieces registered with it: when a drag starts it lifts
// the piece onto the drag layer (keeping its place on screen), scales it to 1 and, for a finger,
// animates a lift offset above it so the finger does not hide the piece; a mouse hides nothing,
// so a piece dragged by the mouse stays under it and drops where the pupil points. Every frame it
// moves the piece under the pointer plus that lift; when the piece is released it tells its
// listeners, who decide where the piece goes. It drags one piece at a time, the one most recently
// started; moves and releases of other pieces no longer steer it.
//
// Canvases here are screen overlays (world space is screen pixels), so conversions need no camera.
#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Math.h"
#include "engine/anim/Tween.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace morvik::framework {

using engine::BaseEventData;
using engine::PointerEventData;

enum class TouchType { POINTER_UP = 0, END_DRAG = 1 };

class TouchReceiver : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler,
                      public engine::ICancelHandler,
                      public engine::IBeginDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerExitHandler {
    ENGINE_COMPONENT(TouchReceiver)

public:
    static constexpr int INVALID_POINTER_ID = -1;

    TouchType _touchType = TouchType::POINTER_UP;  // designer-set

    engine::CallbackList<const PointerEventData&> OnTouchedBeganEvent;
    engine::CallbackList<const PointerEventData&> OnTouchedMovedEvent;
    engine::CallbackList<const PointerEventData&> OnTouchedEndedEvent;
    engine::CallbackList<const PointerEventData&> OnTouchedExitEvent;
    engine::CallbackList<const BaseEventData&> OnTouchedCancelEvent;

    // The nearest enclosing canvas, looked up once.
    engine::Canvas* ParentCanvas();
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const { return _interactable; }
    // The followed pointer's id, or INVALID_POINTER_ID.
    int TouchPointerId() const { return _following ? _touchPointerId : INVALID_POINTER_ID; }

    // The point in `parent`'s local space (this element's when nullptr) under a screen point;
    // (0, 0) when that space is degenerate.
    engine::Vec2 ConvertPosToTransform(engine::Vec2 screenPos,
                                       const engine::GameObject* parent = nullptr) const;
    // The world position under a screen point.
    engine::Vec2 ConvertTo2DWorldPosition(engine::Vec2 screenPos) const;

    // The event system's notifications.
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnCancel(const BaseEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnDisable() override;

protected:
    // Each raises its list; subclasses add their own reports after calling these.
    virtual void OnTouchedBegan(const PointerEventData& data);
    virtual void OnTouchedMoved(const PointerEventData& data);
    virtual void OnTouchedEnded(const PointerEventData& data);
    virtual void OnTouchedCancel(const BaseEventData& data);
    virtual void OnTouchedExit(const PointerEventData& data);

private:
    int _touchPointerId = INVALID_POINTER_ID;
    // Mouse pointers have negative ids, -1 among them, so following is its own flag.
    bool _following = false;
    // With END_DRAG: the released pointer whose drag end will end the touch.
    bool _awaitingDragEnd = false;
    int _releasedPointerId = INVALID_POINTER_ID;
    bool _interactable = true;
    engine::Handle<engine::Canvas> _parentCanvas;
    bool _parentCanvasLooked = false;
};

class Touchable : public TouchReceiver {
    ENGINE_COMPONENT(Touchable)

public:
    engine::CallbackList<Touchable*, const PointerEventData&> OnBegan;
    engine::CallbackList<Touchable*, const PointerEventData&> OnMoved;
    engine::CallbackList<Touchable*, const PointerEventData&> OnEnded;
    engine::CallbackList<Touchable*, const PointerEventData&> OnExit;
    // Hides the notification handler of the same name in this class; the event system still
    // reaches that handler through its interface.
    engine::CallbackList<Touchable*, const BaseEventData&> OnCancel;

protected:
    void OnTouchedBegan(const PointerEventData& data) override;
    void OnTouchedMoved(const PointerEventData& data) override;
    void OnTouchedEnded(const PointerEventData& data) override;
    void OnTouchedCancel(const BaseEventData& data) override;
    void OnTouchedExit(const PointerEventData& data) override;
};

class TouchableController : public TouchReceiver {
    ENGINE_COMPONENT(TouchableController)

public:
    static constexpr float ANIMATION_DURATION = 0.2f;

    TouchableController() = default;
    // A copy has the settings; it drags nothing and has no pieces registered.
    TouchableController(const TouchableController& other);

    engine::Handle<engine::GameObject> _touchableParent;  // designer-set: the drag layer
    engine::Vec2 _shiftPosition{0, 0};                    // designer-set: extra lift

    // A drag started: the piece and the pointer's screen position.
    engine::CallbackList<Touchable*, engine::Vec2> OnStartTouch;
    // A dragged piece was released.
    engine::CallbackList<Touchable*> OnEndTouch;

    // Sets the drag layer's local scale, so dragged pieces keep the size they have on the board.
    void Init(engine::Vec3 scale);
    void RegistrTouchable(Touchable* touchable);
    void UnregistrTouchable(Touchable* touchable, bool withRemove);
    Touchable* CurrentTouchable() const { return _currentTouchable.Get(); }
    // The lift above the finger as animated now.
    engine::Vec3 AddedPosition() const { return _prevAddedPos; }

    // Moves the dragged piece, after every frame step has seen the frame's input.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnBeganHandler(Touchable* touchable, const PointerEventData& data);
    void OnMovedHandler(Touchable* touchable, const PointerEventData& data);
    void OnEndedHandler(Touchable* touchable, const PointerEventData& data);
    void OnExitHandler(Touchable* touchable, const PointerEventData& data);
    void OnCancelHandler(Touchable* touchable, const BaseEventData& data);
    void Listen(Touchable& touchable, bool add);

    std::vector<engine::Handle<Touchable>> _touchables;
    engine::Handle<Touchable> _currentTouchable;
    engine::Vec3 _needPosition{0, 0, 0};
    engine::TweenHandle _addedPosTween;
    engine::Vec3 _prevAddedPos{0, 0, 0};
};

}  // namespace morvik::framework
