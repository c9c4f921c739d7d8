/*
 * Turns pointer events into touches and drags pieces with them. TouchReceiver follows one pointer
 * at a time and decides when its touch ends, and Touchable raises each stage again with itself as
 * the sender. TouchableController listens to the registered Touchables and treats the piece
 * touched last as the current one. Its handlers only store a wanted position and a lift;
 * LateUpdate does the actual moving, frame by frame.
 */
#include "game/TouchInput.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"

namespace morvik::framework {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- TouchReceiver ----

engine::Canvas* TouchReceiver::ParentCanvas() {
    if (!_parentCanvasLooked) {
        // Set before the search, so that finding no canvas is remembered too and later calls do
        // not search again. A later change of parent does not renew the result.
        _parentCanvasLooked = true;
        _parentCanvas =
            engine::Handle<engine::Canvas>(Owner()->GetComponentInParent<engine::Canvas>());
    }
    return _parentCanvas.Get();
}

Vec2 TouchReceiver::ConvertPosToTransform(Vec2 screenPos, const GameObject* parent) const {
    // A null parent means the local space of this element itself.
    const GameObject* space = parent ? parent : Owner();
    return space->Rect().WorldToLocal().Apply(screenPos);
}

Vec2 TouchReceiver::ConvertTo2DWorldPosition(Vec2 screenPos) const {
    return screenPos;
}

void TouchReceiver::OnPointerDown(const PointerEventData& data) {
    // While one pointer is followed, a second is ignored: if pointer 0 is down, a press by pointer
    // 1 returns here and its drags fail the id test in OnDrag.
    if (!_interactable || _following) return;
    _following = true;
    _touchPointerId = data.pointerId;
    // A new touch drops the wait for an earlier drag's end, so a late OnEndDrag is not taken for
    // the end of this touch.
    _awaitingDragEnd = false;
    OnTouchedBegan(data);
}

void TouchReceiver::OnDrag(const PointerEventData& data) {
    if (!_interactable || !_following || data.pointerId != _touchPointerId) return;
    OnTouchedMoved(data);
}

void TouchReceiver::OnPointerUp(const PointerEventData& data) {
    if (!_interactable || !_following || data.pointerId != _touchPointerId) return;
    _following = false;
    _touchPointerId = INVALID_POINTER_ID;
    if (_touchType == TouchType::POINTER_UP) {
        OnTouchedEnded(data);
    } else {
        // The release comes before the end of its drag; the drag's end ends the touch.
        _awaitingDragEnd = true;
        // Kept apart because _touchPointerId has just been cleared, and OnEndDrag still has to
        // recognise the pointer that was released.
        _releasedPointerId = data.pointerId;
    }
}

void TouchReceiver::OnEndDrag(const PointerEventData& data) {
    // In this mode OnPointerUp must have come first. If pointer 2 was released, an end of drag
    // from pointer 3 is ignored, and the one from pointer 2 ends the touch once, since the waiting
    // flag is cleared before the call.
    if (_following || _touchType != TouchType::END_DRAG) return;
    if (!_awaitingDragEnd || data.pointerId != _releasedPointerId) return;
    _awaitingDragEnd = false;
    OnTouchedEnded(data);
}

void TouchReceiver::OnCancel(const BaseEventData& data) {
    if (_interactable) OnTouchedCancel(data);
}

void TouchReceiver::OnBeginDrag(const PointerEventData&) {}

void TouchReceiver::OnPointerExit(const PointerEventData& data) {
    if (_interactable) OnTouchedExit(data);
}

void TouchReceiver::OnDisable() {
    // Forgets the touch without raising an end or a cancel. If _following stayed set, the next
    // press after enabling would be refused.
    _following = false;
    _awaitingDragEnd = false;
    _touchPointerId = INVALID_POINTER_ID;
}

void TouchReceiver::OnTouchedBegan(const PointerEventData& data) {
    OnTouchedBeganEvent(data);
}
void TouchReceiver::OnTouchedMoved(const PointerEventData& data) {
    OnTouchedMovedEvent(data);
}
void TouchReceiver::OnTouchedEnded(const PointerEventData& data) {
    OnTouchedEndedEvent(data);
}
void TouchReceiver::OnTouchedCancel(const BaseEventData& data) {
    OnTouchedCancelEvent(data);
}
void TouchReceiver::OnTouchedExit(const PointerEventData& data) {
    OnTouchedExitEvent(data);
}

// ---- Touchable ----

void Touchable::OnTouchedBegan(const PointerEventData& data) {
    // The receiver's own event comes first, then the one carrying the sender, which lets one
    // listener serve many pieces. The other four overrides keep this order.
    TouchReceiver::OnTouchedBegan(data);
    OnBegan(this, data);
}

void Touchable::OnTouchedMoved(const PointerEventData& data) {
    TouchReceiver::OnTouchedMoved(data);
    OnMoved(this, data);
}

void Touchable::OnTouchedEnded(const PointerEventData& data) {
    TouchReceiver::OnTouchedEnded(data);
    OnEnded(this, data);
}

void Touchable::OnTouchedCancel(const BaseEventData& data) {
    TouchReceiver::OnTouchedCancel(data);
    // Here OnCancel is the callback member with two arguments, which hides the TouchReceiver
    // method of that name.
    OnCancel(this, data);
}

void Touchable::OnTouchedExit(const PointerEventData& data) {
    TouchReceiver::OnTouchedExit(data);
    OnExit(this, data);
}

// ---- TouchableController ----

TouchableController::TouchableController(const TouchableController& other)
    : TouchReceiver(other),
      _touchableParent(other._touchableParent),
      _shiftPosition(other._shiftPosition) {}

void TouchableController::Init(Vec3 scale) {
    if (GameObject* layer = _touchableParent.Get()) layer->Rect().localScale = scale;
}

void TouchableController::Listen(Touchable& touchable, bool add) {
    using Self = TouchableController;
    // The same five bindings serve adding and removing, so a removal names the same object and
    // method that were added. A new event has to go into both branches.
    auto began =
        engine::Action<Touchable*, const PointerEventData&>::Bind(this, &Self::OnBeganHandler);
    auto moved =
        engine::Action<Touchable*, const PointerEventData&>::Bind(this, &Self::OnMovedHandler);
    auto ended =
        engine::Action<Touchable*, const PointerEventData&>::Bind(this, &Self::OnEndedHandler);
    auto exit =
        engine::Action<Touchable*, const PointerEventData&>::Bind(this, &Self::OnExitHandler);
    auto cancel =
        engine::Action<Touchable*, const BaseEventData&>::Bind(this, &Self::OnCancelHandler);
    if (add) {
        touchable.OnBegan += began;
        touchable.OnMoved += moved;
        touchable.OnEnded += ended;
        touchable.OnExit += exit;
        touchable.OnCancel += cancel;
    } else {
        touchable.OnBegan -= began;
        touchable.OnMoved -= moved;
        touchable.OnEnded -= ended;
        touchable.OnExit -= exit;
        touchable.OnCancel -= cancel;
    }
}

void TouchableController::RegistrTouchable(Touchable* touchable) {
    if (!touchable) return;
    // A touchable is meant to be registered once: a second call adds another list entry and
    // subscribes the handlers again.
    _touchables.emplace_back(touchable);
    Listen(*touchable, true);
}

void TouchableController::UnregistrTouchable(Touchable* touchable, bool withRemove) {
    if (!touchable) return;
    // Without withRemove only the handlers go; the list entry stays, and OnDestroy asks for their
    // removal once more.
    if (withRemove) {
        for (auto it = _touchables.begin(); it != _touchables.end(); ++it) {
            if (it->Get() == touchable) {
                _touchables.erase(it);
                // The erase has invalidated the iterator, so the loop must stop here; only the
                // first match is removed.
                break;
            }
        }
    }
    Listen(*touchable, false);
}

void TouchableController::OnBeganHandler(Touchable* touchable, const PointerEventData& data) {
    GameObject* piece = touchable->Owner();
    // The new parent is set before LocalPosition is read below, so the starting target is in the
    // layer's space, the one OnMovedHandler converts to.
    if (GameObject* layer = _touchableParent.Get()) piece->SetParent(layer, true);
    engine::Tween::Scale(piece->Rect(), {1, 1, 1}, 0.3f);

    // The last lift is stopped before the reset; if it were still running, its setter would keep
    // writing _prevAddedPos under the new piece.
    _addedPosTween.Kill();
    _prevAddedPos = {0, 0, 0};
    const float shift = _shiftPosition.x * _shiftPosition.x + _shiftPosition.y * _shiftPosition.y;
    // The squared length is compared, so 1e-10 stands for a length of 0.00001. A mouse pointer
    // gets no lift. For a touch with a shift of (0, 20) and a piece 100 high, the lift is (0, 70).
    if (shift >= 1e-10f && !engine::IsMousePointer(data.pointerId)) {
        const Vec3 lift{_shiftPosition.x, _shiftPosition.y + piece->Rect().Size().y * 0.5f, 0};
        _addedPosTween = engine::Tween::To([this] { return _prevAddedPos; },
                                           [this](Vec3 v) { _prevAddedPos = v; }, lift,
                                           ANIMATION_DURATION, this);
        _addedPosTween.OnComplete([this] { _addedPosTween = {}; });
    }

    _currentTouchable = engine::Handle<Touchable>(touchable);
    // Until the first move the target is the piece's own place plus the lift, so a press alone
    // does not pull it to the finger.
    _needPosition = piece->Rect().LocalPosition();
    OnStartTouch(touchable, data.position);
}

void TouchableController::OnMovedHandler(Touchable* touchable, const PointerEventData& data) {
    // Only the piece being dragged follows its finger; an older drag no longer steers.
    if (touchable != _currentTouchable.Get()) return;
    _needPosition = Vec3(ConvertPosToTransform(data.position, _touchableParent.Get()), 0);
}

void TouchableController::OnEndedHandler(Touchable* touchable, const PointerEventData&) {
    // When an older piece ends its touch, the newer one stays current, but OnEndTouch is still
    // called for the older.
    if (touchable == _currentTouchable.Get()) _currentTouchable.Reset();
    OnEndTouch(touchable);
}

void TouchableController::OnExitHandler(Touchable*, const PointerEventData&) {}

void TouchableController::OnCancelHandler(Touchable*, const BaseEventData&) {}

void TouchableController::LateUpdate() {
    Touchable* touchable = _currentTouchable.Get();
    if (!touchable) return;
    engine::RectTransform& rect = touchable->Owner()->Rect();
    // Adding the lift every frame lets its animation move the piece even while the finger rests.
    const Vec3 target = _needPosition + _prevAddedPos;
    const Vec3 current = rect.LocalPosition();
    const Vec3 toTarget = target - current;
    const float distance =
        std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z);
    // Limits the step of one frame. At a DeltaTime of 0.02 the reach is 200: a target 150 away is
    // reached exactly, and one 500 away is approached by 200 / 500 = 0.4 of the distance. A
    // distance of zero takes the first branch and never gets to the division.
    const float reach = engine::Time::DeltaTime() * 10000;
    rect.SetLocalPosition(
        distance <= reach || distance == 0 ? target : current + toTarget * (reach / distance));
}

void TouchableController::OnDestroy() {
    // Taken first: removing handlers must not disturb the walk over the list.
    std::vector<engine::Handle<Touchable>> registered;
    registered.swap(_touchables);
    for (auto& handle : registered)
        if (Touchable* touchable = handle.Get()) Listen(*touchable, false);
    _currentTouchable.Reset();
    // The tween's callbacks use this object, so it must not outlive it.
    _addedPosTween.Kill();
}

}  // namespace morvik::framework
