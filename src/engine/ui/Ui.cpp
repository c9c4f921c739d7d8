/*
 * Fits root canvases to the screen, works out the group and mask values that reach an element from
 * its ancestors, and turns pointer and selection events into a button's state. The tree queries
 * store nothing: each call walks from the object to its root, so a change to a group or mask shows
 * at the next call. A button's event handlers mostly set flags, which LateUpdate turns into a
 * tint; clicks and submits both go through Click.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

std::string Sprite::Name() const {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // A dot at position 0 starts the name rather than an extension, so ".svg" stays ".svg", while
    // "a.b.svg" loses only its last part and gives "a.b".
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

void Canvas::Awake() {
    if (auto* engine = Engine::TryCurrent()) FitToScreen(engine->ScreenSize());
}

void Canvas::FitToScreen(Vec2 screen) {
    if (Owner()->Parent()) return;  // a nested canvas lays out like any element
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        // A zero size would mean dividing by zero here or by a zero scale below, so the scale
        // factor and the rectangle transform keep their last values and only the covered area is
        // updated.
        _screenRect = {0, 0, std::max(screen.x, 0.0f), std::max(screen.y, 0.0f)};
        return;
    }
    const Vec2 ratio{screen.x / referenceResolution.x, screen.y / referenceResolution.y};
    Vec2 size;
    if (fit == CanvasFit::FitInside) {
        _scaleFactor = std::min(ratio.x, ratio.y);
        size = referenceResolution;
    } else {
        const float logWidth = std::log2(ratio.x);
        const float logHeight = std::log2(ratio.y);
        // Blending the logarithms makes doubling and halving cancel out. With a reference of
        // 1080x1920 and a screen of 2160x1920 the ratios are 2 and 1: match 0 gives scale 2 and a
        // canvas of 1080x960, match 1 gives scale 1, and match 0.5 gives about 1.41.
        _scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
        size = screen / _scaleFactor;
    }
    const Vec2 covered = size * _scaleFactor;
    // Splits what is left over evenly. FitInside with that same screen has scale 1 and covers 1080
    // pixels of width, so x starts at 540; in the other mode the covered size equals the screen
    // and the offset is 0, apart from rounding.
    _screenRect = {(screen.x - covered.x) * 0.5f, (screen.y - covered.y) * 0.5f, covered.x,
                   covered.y};
    RectTransform& rect = Rect();
    rect.pivot = {0.5f, 0.5f};
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = screen * 0.5f;
    rect.localScale = {_scaleFactor, _scaleFactor, 1};
    rect.localEulerAngles = {0, 0, 0};
}

GroupState GroupStateAt(const GameObject* object) {
    GroupState state;
    for (const GameObject* o = object; o; o = o->Parent()) {
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Checked after the group's own values are counted, so it cuts off only what lies
            // above. Alpha 0.5 under a parent of 0.5 gives 0.25, but 0.5 when this flag is set.
            if (group->ignoreParentGroups) return state;
        }
    }
    return state;
}

namespace {
RectF ScreenBounds(const RectTransform& rect) {
    Vec2 corners[4];
    rect.GetWorldCorners(corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

std::optional<RectF> IntersectClip(const std::optional<RectF>& clip, const RectF& area) {
    if (!clip) return area;
    float x0 = std::max(clip->x, area.x), y0 = std::max(clip->y, area.y);
    float x1 = std::min(clip->x + clip->width, area.x + area.width);
    float y1 = std::min(clip->y + clip->height, area.y + area.height);
    // Areas that do not meet give a negative extent, clamped to 0: x from 0 to 100 against 150 to
    // 200 gives x 150, width 0. The result stays a rectangle because an empty optional means no
    // clipping at all.
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<RectF> MaskOf(const GameObject& object, const std::optional<RectF>& clip) {
    for (auto* mask : object.GetComponents<RectMask2D>())
        if (mask->Enabled()) return IntersectClip(clip, ScreenBounds(object.Rect()));
    return clip;
}

std::optional<RectF> MaskClipAt(const GameObject* object) {
    std::optional<RectF> clip;
    if (!object) return clip;
    for (const GameObject* o = object->Parent(); o; o = o->Parent()) clip = MaskOf(*o, clip);
    return clip;
}

std::vector<GameObject*> RootsInDrawOrder() {
    std::vector<GameObject*> roots;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return roots;
    for (Scene* scene : engine->Scenes().AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            const Canvas* canvas = root->GetComponent<Canvas>();
            if (canvas && canvas->Enabled()) roots.push_back(root);
        }
    }
    // The comparator can dereference the canvas because only roots that have one were collected.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    return roots;
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupStateAt(Owner()).interactable;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

Color Button::TransitionColor() const {
    // The order of the tests sets the priority. A press dragged off the button is no longer
    // pressed, but still shows as highlighted while the button is selected.
    if (!IsInteractable()) return colors.disabledColor;
    if (_pressed && _hovered) return colors.pressedColor;
    if (_hovered || _selected) return colors.highlightedColor;
    return colors.normalColor;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedGameObject(Owner());
}

void Button::OnPointerUp(const PointerEventData&) {
    // Runs without the interactable test, so a button that is disabled while held still forgets
    // the press.
    _pressed = false;
}
void Button::OnPointerEnter(const PointerEventData&) {
    _hovered = true;
}
void Button::OnPointerExit(const PointerEventData&) {
    _hovered = false;
}
void Button::OnPointerClick(const PointerEventData&) {
    Click();
}
void Button::OnSubmit(const BaseEventData&) {
    Click();
}
void Button::OnSelect(const BaseEventData&) {
    _selected = true;
}
void Button::OnDeselect(const BaseEventData&) {
    _selected = false;
}

void Button::LateUpdate() {
    Graphic* target = targetGraphic.Get();
    if (!target) target = Owner()->GetComponent<Image>();
    if (target) target->tint = TransitionColor();
}

// A disabled button may miss the release or exit event, so both flags are reset here to keep it
// from coming back pressed or hovered.
void Button::OnDisable() {
    _pressed = false;
    _hovered = false;
}

}  // namespace engine
