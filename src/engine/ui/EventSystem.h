// The UI event system: turns the frame's pointer events and keys into notifications on the
// elements under the pointer, and keeps the selection that keyboard navigation moves.
//
// Pointers. Each pointer event is raycast to the topmost element that accepts input: a graphic
// that is a raycast target, active and enabled, whose rotated rectangle holds the point and that
// no canvas group makes transparent (blocksRaycasts). Topmost is last in draw order: scenes in
// load order, root canvases by sorting order, then hierarchy order. Notifications go to the
// components of the hit element or of its nearest parent that implement the handler; elements
// inside a non-interactable canvas group catch the pointer but hear nothing. A point outside a
// root canvas's part of the screen (the margins of a fitted canvas) hits nothing in it. Per
// pointer id:
//   press   -> pointer down (the press target is kept until release)
//   move    -> enter/exit as the element under it changes; once the pointer has moved
//              `dragThreshold` pixels from where it went down: drag began, then dragged
//   release -> pointer up on the press target, click when released over the press target,
//              then drag ended
//   cancel  -> cancel, pointer up (no click) and drag ended, for a touch the system took away
// Touch pointers (ids >= 0) leave their element when released; the mouse (negative ids) stays
// hovering. With Input::multiTouchEnabled false, pointers pressed while another is down are
// ignored until they are released.
//
// Keys. The arrow axes move the selection to the nearest interactable button in that direction
// (the first one when nothing is selected); "Submit" submits and "Cancel" cancels on the
// selection.
//
// One event system works at a time: the first enabled one (Current()). It processes input in its
// Update, so scene builders put it early in the scene.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct BaseEventData {
    virtual ~BaseEventData() = default;
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vec2 position{0, 0};  // screen pixels, origin bottom left
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};  // since this pointer's previous event
    Vec2 scrollDelta{0, 0};  // of a wheel turn, in lines
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Handle<GameObject> pointerEnter;          // the element under the pointer
    std::vector<Handle<GameObject>> hovered;  // it and its parents that heard the enter
    Handle<GameObject> pointerPress;          // the element that took the press
    Handle<GameObject> pointerDrag;           // the element that takes the drag
};

// Handler interfaces; a component implements the ones it wants.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
// The mouse wheel turned over the element: `scrollDelta` in lines (positive up and right).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
// A pointer cancelled by the system (the data is a PointerEventData) or the "Cancel" button on
// the selection (plain BaseEventData).
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(const BaseEventData& data) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const BaseEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const BaseEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const BaseEventData& data) = 0;
};

class Button;

// What the "Cancel" button (Escape, Backspace, the phone's back key) does on a pop-up that has no
// selected element of its own to answer it: it presses the pop-up's way out (its close or resume
// button). Of all the active targets the one drawn on top answers, so the pop-up the pupil sees
// closes, not one beneath it.
class CancelTarget : public Component {
    ENGINE_COMPONENT(CancelTarget)

public:
    Handle<Button> button;  // designer-set: the button a cancel presses
};

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)

public:
    EventSystem() = default;
    // A copy starts with no pointer state and no selection.
    EventSystem(const EventSystem& other);

    // Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10;
    // Selected when navigation starts with nothing selected; else the first interactable button.
    Handle<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;

    // The event system at work: the first enabled one; nullptr when there is none.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const;
    // Deselects the old selection and selects `selected` (nullptr clears it).
    void SetSelectedGameObject(GameObject* selected);
    // Whether the keys moved the selection since the pointer last pressed: the pupil is on the
    // keyboard and needs to see where the selection is.
    bool SelectionFromKeys() const { return _selectionFromKeys; }

    // The topmost element under a screen point that takes pointer input, or nullptr.
    static GameObject* Raycast(Vec2 screenPosition);
    // Whether the pointer is pressed or hovering over an element.
    bool IsPointerOverGameObject(int pointerId) const;
    // Whether the "Cancel" key now held (or released this frame) was answered by a pop-up: a back
    // key that acts on its release must leave that press alone, or closing a pop-up in the lobby
    // would also quit the game.
    static bool CancelTaken();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessPointer(const PointerEvent& event);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    void SetEntered(PointerEventData& data, GameObject* hit);
    void ProcessKeys();
    void ProcessScroll(const ScrollEvent& event);
    void Navigate(Vec2 direction);

    std::map<int, PointerEventData> _pointers;
    Handle<GameObject> _selected;
    int _heldPointer = 0;
    bool _holding = false;  // with multi-touch off: a pointer is down and owns the input
    Vec2 _lastAxes{0, 0};
    bool _cancelTaken = false;
    bool _selectionFromKeys = false;
};

}  // namespace engine
