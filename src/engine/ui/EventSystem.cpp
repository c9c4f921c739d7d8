#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

// The enabled event systems of the current engine, oldest first (EngineState.h).
struct EnabledSystems {
    std::vector<Handle<EventSystem>> list;
};

std::vector<Handle<EventSystem>>& Systems() {
    return EngineState::Current().Get<EnabledSystems>().list;
}

bool Live(const Component* c) {
    return c->Life().awoken && c->IsActiveAndEnabled();
}

// Calls `call` on every live component of `target` that implements H. The components are taken
// first, so a handler may add or remove components without disturbing the walk.
template <typename H, typename F>
void Execute(GameObject* target, F&& call) {
    if (!target) return;
    std::vector<Handle<Component>> components;
    for (auto& c : target->Components())
        if (dynamic_cast<H*>(c.get())) components.emplace_back(c.get());
    // Life and enabled state are checked just before each call, so a component that an earlier
    // handler destroyed or disabled is skipped.
    for (auto& handle : components) {
        Component* c = handle.Get();
        if (c && Live(c)) call(*dynamic_cast<H*>(c));
    }
}

template <typename H>
bool HasHandler(const GameObject* go) {
    for (auto& c : go->Components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
    return false;
}

// Elements inside a non-interactable canvas group catch the pointer but take no notification.
bool Hears(const GameObject* go) {
    return go->ActiveInHierarchy() && GroupStateAt(go).interactable;
}

// The nearest element from `from` upwards that implements H and hears input.
template <typename H>
GameObject* HandlerInParents(GameObject* from) {
    // Both tests must hold on the same element. One that has the handler but sits in a
    // non-interactable group is passed over, and the climb goes on to its parents.
    for (GameObject* go = from; go; go = go->Parent())
        if (HasHandler<H>(go) && Hears(go)) return go;
    return nullptr;
}

bool Accepts(const GameObject& go, Vec2 screen) {
    bool target = false;
    for (auto* graphic : go.GetComponents<Graphic>()) {
        if (graphic->raycastTarget && graphic->IsActiveAndEnabled()) {
            target = true;
            break;
        }
    }
    if (!target) return false;
    // The point is taken into the element's own space and tested there, so a rotated or scaled
    // element needs no special case.
    const RectTransform& rect = go.Rect();
    if (!rect.Rect().Contains(rect.WorldToLocal().Apply(screen))) return false;
    return GroupStateAt(&go).blocksRaycasts;
}

// Reverse draw order: later children first, then the element itself. A mask hides its
// descendants from the pointer outside its rectangle, as it hides them from view.
GameObject* TopmostIn(GameObject& go, Vec2 screen) {
    if (!go.ActiveSelf() || go.IsDestroyPending()) return nullptr;
    const auto& children = go.Children();
    // The mask limits only the descent into children; the element itself is still tested below.
    // Without a mask, a child lying outside its parent's rectangle can still be hit.
    const std::optional<RectF> mask = MaskOf(go, std::nullopt);
    if (!mask || mask->Contains(screen)) {
        for (size_t i = children.size(); i-- > 0;)
            if (GameObject* hit = TopmostIn(*children[i], screen)) return hit;
    }
    return Accepts(go, screen) ? &go : nullptr;
}

}  // namespace

EventSystem::EventSystem(const EventSystem& other)
    : Component(other),
      dragThreshold(other.dragThreshold),
      firstSelectedGameObject(other.firstSelectedGameObject),
      sendNavigationEvents(other.sendNavigationEvents) {}

EventSystem* EventSystem::Current() {
    for (auto& handle : Systems())
        if (EventSystem* system = handle.Get(); system && system->IsActiveAndEnabled())
            return system;
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& systems = Systems();
    // Handles whose system is gone are dropped here, so the list doesn't grow with dead entries.
    std::erase_if(systems, [](const Handle<EventSystem>& h) { return !h.Get(); });
    systems.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(),
                  [this](const Handle<EventSystem>& h) { return !h.Get() || h == this; });
    // Pointer state is simply forgotten: this also runs while scenes are torn down, when the
    // elements that took the presses may be going away themselves.
    _pointers.clear();
    // Left set, this would make the system ignore other pointers after being enabled again with
    // multi-touch off, since the held pointer's release may have gone unseen. The selection is
    // kept.
    _holding = false;
}

GameObject* EventSystem::CurrentSelectedGameObject() const {
    return _selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    GameObject* old = _selected.Get();
    if (old == selected) return;
    // Stored before the handlers run, so one that asks for the current selection already gets the
    // new element. Either side may be null, which Execute ignores.
    _selected = Handle<GameObject>(selected);
    BaseEventData data;
    Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
}

GameObject* EventSystem::Raycast(Vec2 screenPosition) {
    std::vector<GameObject*> roots = RootsInDrawOrder();
    for (size_t i = roots.size(); i-- > 0;) {
        // What a canvas does not draw (its margins) does not catch the pointer either.
        if (!roots[i]->GetComponent<Canvas>()->ScreenRect().Contains(screenPosition)) continue;
        if (GameObject* hit = TopmostIn(*roots[i], screenPosition)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pointerEnter.Get() != nullptr;
}

void EventSystem::Update() {
    if (Current() != this) return;
    for (const PointerEvent& event : Input::FramePointerEvents()) ProcessPointer(event);
    for (const ScrollEvent& event : Input::FrameScrollEvents()) ProcessScroll(event);
    ProcessKeys();
}

void EventSystem::ProcessPointer(const PointerEvent& event) {
    const bool ends = event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel;
    if (!Input::multiTouchEnabled) {
        if (_holding && event.pointerId != _heldPointer) return;
        if (!_holding && event.phase == PointerPhase::Down) {
            _holding = true;
            _heldPointer = event.pointerId;
        }
        if (ends) _holding = false;
    }
    auto [it, fresh] = _pointers.try_emplace(event.pointerId);
    PointerEventData& data = it->second;
    data.pointerId = event.pointerId;
    data.delta = fresh ? Vec2{0, 0} : event.screenPosition - data.position;
    data.position = event.screenPosition;
    switch (event.phase) {
        case PointerPhase::Down:
            if (data.pressed) Release(data, true);  // a lost release: end the old press first
            Press(data);
            break;
        case PointerPhase::Move:
            Move(data);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (data.pressed) Release(data, event.phase == PointerPhase::Cancel);
            break;
    }
    // A touch ends with its finger; the mouse stays where it is.
    if (ends && (!IsMousePointer(event.pointerId) || event.phase == PointerPhase::Cancel)) {
        SetEntered(data, nullptr);
        _pointers.erase(event.pointerId);
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.pressPosition = data.position;
    data.delta = {0, 0};
    _selectionFromKeys = false;
    GameObject* hit = Raycast(data.position);
    SetEntered(data, hit);
    // A press outside the selected element takes the selection away.
    if (HandlerInParents<ISelectHandler>(hit) != _selected.Get()) SetSelectedGameObject(nullptr);
    GameObject* press = HandlerInParents<IPointerDownHandler>(hit);
    data.pointerPress = Handle<GameObject>(press);
    data.pointerDrag = Handle<GameObject>(HandlerInParents<IDragHandler>(hit));
    if (press) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        data.pointerPress = Handle<GameObject>(HandlerInParents<IPointerClickHandler>(hit));
    }
}

void EventSystem::Move(PointerEventData& data) {
    SetEntered(data, Raycast(data.position));
    if (!data.pressed) return;
    GameObject* drag = data.pointerDrag.Get();
    // The distance is the straight line from the press point, not the path travelled. With a
    // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
    if (drag && !data.dragging && (data.position - data.pressPosition).Length() >= dragThreshold) {
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag taken by another element than the pressed one ends that press without a click.
        GameObject* press = data.pointerPress.Get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
            data.eligibleForClick = false;
        }
    }
    // The target is read again because the begin handler may have destroyed it. The event that
    // begins a drag also sends the first OnDrag.
    if (data.dragging && (drag = data.pointerDrag.Get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool cancelled) {
    GameObject* hit = Raycast(data.position);
    SetEntered(data, hit);
    GameObject* press = data.pointerPress.Get();
    // A press that stayed under the threshold has no drag to cancel or end, even when a drag
    // target was found.
    GameObject* drag = data.dragging ? data.pointerDrag.Get() : nullptr;
    if (cancelled) {
        Execute<ICancelHandler>(press, [&](ICancelHandler& h) { h.OnCancel(data); });
        // One element that took both the press and the drag hears a single cancel.
        if (drag != press)
            Execute<ICancelHandler>(drag, [&](ICancelHandler& h) { h.OnCancel(data); });
    }
    // Release first, then the click, then the end of the drag.
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click handler is searched from the element under the release, so letting go over a child
    // of the press target still clicks. If a down handler took the press on an element without a
    // click handler, no click is sent, even when a parent has one. Dragging the press target
    // itself doesn't prevent the click.
    if (!cancelled && data.eligibleForClick && press &&
        HandlerInParents<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    data.pressed = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    // During OnEndDrag the data still says dragging and names the drag target, while the press is
    // already cleared.
    if (drag) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.Reset();
}

void EventSystem::SetEntered(PointerEventData& data, GameObject* hit) {
    if (data.pointerEnter.Get() == hit) return;
    data.pointerEnter = Handle<GameObject>(hit);
    std::vector<Handle<GameObject>> now;
    // Collects the element and its parents, innermost first. Moving from A to B inside the same
    // panel P gives A, P before and B, P now: A exits, B enters, and P hears nothing.
    for (GameObject* a = hit; a; a = a->Parent())
        if (Hears(a)) now.emplace_back(a);
    auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    // Only what heard the enter hears the exit, innermost first both ways.
    std::vector<Handle<GameObject>> before;
    // The stored list is replaced before any handler runs, and the loops below walk local copies,
    // so handlers see the new state.
    before.swap(data.hovered);
    data.hovered = now;
    for (auto& a : before) {
        if (a.Get() && !contains(now, a))
            Execute<IPointerExitHandler>(a.Get(),
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (auto& a : now) {
        if (a.Get() && !contains(before, a)) {
            Execute<IPointerEnterHandler>(a.Get(),
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
}

namespace {

// The active cancel target drawn last, with a button that can be pressed; nullptr when none.
CancelTarget* TopmostCancelTarget() {
    CancelTarget* topmost = nullptr;
    for (GameObject* root : RootsInDrawOrder()) {
        for (CancelTarget* target : root->GetComponentsInChildren<CancelTarget>()) {
            Button* button = target->button.Get();
            if (target->Enabled() && target->Owner()->ActiveInHierarchy() && button &&
                button->IsInteractable())
                topmost = target;
        }
    }
    return topmost;
}

// A key pressed and released between two frames leaves no held state to read, only its press.
Vec2 ArrowPressedThisFrame() {
    if (Input::GetKeyDown(KeyCode::Right)) return {1, 0};
    if (Input::GetKeyDown(KeyCode::Left)) return {-1, 0};
    if (Input::GetKeyDown(KeyCode::Up)) return {0, 1};
    if (Input::GetKeyDown(KeyCode::Down)) return {0, -1};
    return {0, 0};
}

bool CancelKeyDownOrReleasing() {
    return Input::GetKey(KeyCode::Escape) || Input::GetKey(KeyCode::Backspace) ||
           Input::GetKeyUp(KeyCode::Escape) || Input::GetKeyUp(KeyCode::Backspace);
}

}  // namespace

// The wheel scrolls what lies under the mouse: the nearest element there that scrolls.
void EventSystem::ProcessScroll(const ScrollEvent& event) {
    GameObject* target = HandlerInParents<IScrollHandler>(Raycast(event.screenPosition));
    if (!target) return;
    PointerEventData data;
    data.pointerId = MOUSE_POINTER_ID;
    data.position = event.screenPosition;
    data.scrollDelta = event.delta;
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

bool EventSystem::CancelTaken() {
    const EventSystem* system = Current();
    return system && system->_cancelTaken;
}

void EventSystem::ProcessKeys() {
    // Each press is answered afresh; one that was taken stays taken until its key is released.
    if (Input::GetButtonDown("Cancel") || !CancelKeyDownOrReleasing()) _cancelTaken = false;
    if (!sendNavigationEvents) return;
    const Vec2 axes{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    // A move happens when an arrow is newly pressed, not for as long as it is held.
    Vec2 direction = ArrowPressedThisFrame();
    if (direction == Vec2{0, 0}) {
        if (axes.x != 0 && axes.x != _lastAxes.x) {
            direction = {axes.x, 0};
        } else if (axes.y != 0 && axes.y != _lastAxes.y) {
            direction = {0, axes.y};
        }
    }
    _lastAxes = axes;
    if (direction != Vec2{0, 0}) {
        _selectionFromKeys = true;
        Navigate(direction);
    }
    BaseEventData data;
    GameObject* selected = _selected.Get();
    if (selected && Input::GetButtonDown("Submit"))
        Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(data); });
    if (!Input::GetButtonDown("Cancel")) return;
    selected = _selected.Get();
    if (selected && HandlerInParents<ICancelHandler>(selected)) {
        Execute<ICancelHandler>(selected, [&](ICancelHandler& h) { h.OnCancel(data); });
        _cancelTaken = true;
    } else if (CancelTarget* target = TopmostCancelTarget()) {
        _cancelTaken = true;
        target->button.Get()->Click();
    }
}

void EventSystem::Navigate(Vec2 direction) {
    GameObject* from = _selected.Get();
    // A selected element that is no longer active counts as no selection, so navigation starts
    // afresh.
    if (from && !from->ActiveInHierarchy()) from = nullptr;
    std::vector<Button*> candidates;
    for (GameObject* root : RootsInDrawOrder()) {
        for (Button* button : root->GetComponentsInChildren<Button>())
            if (button->Owner() != from && button->IsInteractable()) candidates.push_back(button);
    }
    if (!from) {
        GameObject* first = firstSelectedGameObject.Get();
        if (first && first->ActiveInHierarchy()) {
            SetSelectedGameObject(first);
        } else if (!candidates.empty()) {
            SetSelectedGameObject(candidates.front()->Owner());
        }
        // With nothing to move from, the key press only makes a first selection, and its direction
        // is ignored.
        return;
    }
    // The nearest button ahead, where sideways distance counts double, so a button straight
    // ahead wins over a closer one off to the side.
    const Vec2 origin = from->Rect().WorldCenter();
    GameObject* best = nullptr;
    float bestCost = 0;
    for (Button* button : candidates) {
        const Vec2 d = button->Owner()->Rect().WorldCenter() - origin;
        const float ahead = d.x * direction.x + d.y * direction.y;
        // Buttons behind the origin, or exactly level with it across the direction, are no
        // candidates.
        if (ahead <= 0) continue;
        const float sideways = std::fabs(d.x * direction.y - d.y * direction.x);
        // For direction (1, 0), a button at offset (100, 0) costs 100, while one at (60, 30) costs
        // 60 + 2 * 30 = 120 and loses although it is closer. On a tie the earlier candidate stays.
        const float cost = ahead + 2 * sideways;
        if (!best || cost < bestCost) {
            best = button->Owner();
            bestCost = cost;
        }
    }
    // With no button ahead the selection stays where it is; it doesn't wrap round.
    if (best) SetSelectedGameObject(best);
}

}  // namespace engine
