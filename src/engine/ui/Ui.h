// The plain UI components: canvas (reference resolution scaled to the screen), canvas group
// (opacity, interactable, blocks input; inherited down the tree), image, text label and button.
// They hold data only; the backends draw them and the event system feeds them input.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

// A picture: a file under assets/ (PNG or SVG) and its size in pixels.
struct Sprite {
    std::string path;
    Vec2 size{0, 0};
    // A picture that came inside outside content (a question list) rather than from the assets:
    // its PNG or JPEG file bytes. `path` is then a name unique to these bytes, not a file.
    std::shared_ptr<const std::string> bytes{};

    // A sprite is named after its file, without the folder and the extension:
    // "pictures/bentuk/segi tiga.svg" is "segi tiga".
    std::string Name() const;
};

// How a root canvas meets a screen whose shape differs from its reference resolution.
//   MatchWidthOrHeight: the canvas covers the whole screen; its rectangle is the screen divided by
//     the scale factor, so elements anchored to its edges move apart on a wider screen.
//   FitInside: the canvas keeps the reference resolution, scaled to fit inside the screen and
//     centred; what lies outside it (the margins) is neither drawn nor hit by the pointer.
enum class CanvasFit { MatchWidthOrHeight, FitInside };

// A root canvas: children lay out in reference units whatever the window size.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
    Vec2 referenceResolution{1080, 1920};
    CanvasFit fit = CanvasFit::MatchWidthOrHeight;
    // With MatchWidthOrHeight: 0 matches the width, 1 the height, in between blends
    // logarithmically.
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    float ScaleFactor() const { return _scaleFactor; }
    // The part of the screen the canvas covers, in pixels (origin bottom left).
    RectF ScreenRect() const { return _screenRect; }
    // Fits the canvas object to a screen of `screen` pixels; on a root object the engine calls
    // it every frame (through OnScreenSize).
    void FitToScreen(Vec2 screen);
    void Awake() override;
    void OnScreenSize(Vec2 screen) override { FitToScreen(screen); }

private:
    float _scaleFactor = 1;
    RectF _screenRect{0, 0, 0, 0};
};

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// A mask for scroll views: everything below its element is drawn only inside the element's
// rectangle (its screen bounding box when the element is turned) and catches the pointer only
// there. Nested masks intersect. The element's own graphics are not clipped.
class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
};

// The screen rectangle that the masks above `object` leave visible; none when no mask applies.
// An empty rectangle (width or height 0) when the masks do not overlap.
std::optional<RectF> MaskClipAt(const GameObject* object);
// `clip` narrowed by the mask on `object`, if it carries an enabled one; for tree walks.
std::optional<RectF> MaskOf(const GameObject& object, const std::optional<RectF>& clip);
std::optional<RectF> IntersectClip(const std::optional<RectF>& clip, const RectF& area);

// The effective group values at an object: opacity multiplied, flags and-ed up the tree.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateAt(const GameObject* object);

// The root canvases of every scene in draw order (only they are drawn): scenes in load order
// (the keep-alive scene last), sorted by sorting order, stably, so equal orders keep that order.
// Below a root, hierarchy order is draw order. Pointer input reads it backwards (topmost first).
std::vector<GameObject*> RootsInDrawOrder();

// Something drawn: a colour and whether it catches pointer input. `tint` is multiplied into the
// colour when drawn; a button's colour transition sets it, so the designer's colour stays as set.
class Graphic : public Component {
    ENGINE_ABSTRACT_COMPONENT(Graphic)
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;

    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
    std::string text;
    int fontSize = 48;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    Text() { raycastTarget = false; }

    // The size the text needs with the installed text measurer (TextMeasure.h): the width of its
    // longest line unwrapped, and its height when wrapped to the rectangle's width.
    float PreferredWidth() const;
    float PreferredHeight() const;
};

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

// A clickable element. It hears the event system: a click or a submit raises onClick when it is
// interactable, a press selects it, and its colour transition tints the target graphic each
// frame: disabled when not interactable, pressed while held with the pointer on it, highlighted
// while hovered or selected, normal otherwise.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler,
               public ISubmitHandler,
               public ISelectHandler,
               public IDeselectHandler {
    ENGINE_COMPONENT(Button)
    bool interactable = true;
    ColorBlock colors;
    // The graphic tinted by the colour transition; empty means the image on this object.
    Handle<Graphic> targetGraphic;
    CallbackList<> onClick;

    // Interactable itself and inside interactable canvas groups, and active.
    bool IsInteractable() const;
    // A click as the event system delivers it: raises onClick when interactable.
    bool Click();
    // The tint the colour transition gives the target graphic now.
    Color TransitionColor() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit(const BaseEventData& data) override;
    void OnSelect(const BaseEventData& data) override;
    void OnDeselect(const BaseEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
};

}  // namespace engine
