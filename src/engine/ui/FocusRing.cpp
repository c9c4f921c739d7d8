#include "engine/ui/FocusRing.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

GameObject* RootOf(GameObject* object) {
    while (object && object->Parent()) object = object->Parent();
    return object;
}

// One side of a frame `inset` units inside the ring's rectangle and `width` units wide.
void PlaceBar(GameObject* bar, int side, float inset, float width) {
    RectTransform& r = bar->Rect();
    r.pivot = {0.5f, 0.5f};
    switch (side) {
        case 0:  // top
            r.SetAnchors({0, 1}, {1, 1});
            r.sizeDelta = {-2 * inset, width};
            r.anchoredPosition = {0, -inset - width / 2};
            break;
        case 1:  // bottom
            r.SetAnchors({0, 0}, {1, 0});
            r.sizeDelta = {-2 * inset, width};
            r.anchoredPosition = {0, inset + width / 2};
            break;
        case 2:  // left
            r.SetAnchors({0, 0}, {0, 1});
            r.sizeDelta = {width, -2 * inset};
            r.anchoredPosition = {inset + width / 2, 0};
            break;
        default:  // right
            r.SetAnchors({1, 0}, {1, 1});
            r.sizeDelta = {width, -2 * inset};
            r.anchoredPosition = {-inset - width / 2, 0};
            break;
    }
}

}  // namespace

void FocusRing::Awake() {
    // A copied ring has its frame already.
    if (!Owner()->Children().empty()) {
        Show(false);
        return;
    }
    const float lineWidth = thickness / 3;
    for (int side = 0; side < 4; ++side) {
        GameObject* outer = GameObject::Create("Band" + std::to_string(side), Owner());
        PlaceBar(outer, side, 0, thickness);
        outer->AddConfigured<Image>([this](Image& i) {
            i.color = band;
            i.raycastTarget = false;
        });
        GameObject* inner = GameObject::Create("Line" + std::to_string(side), Owner());
        PlaceBar(inner, side, thickness, lineWidth);
        inner->AddConfigured<Image>([this](Image& i) {
            i.color = line;
            i.raycastTarget = false;
        });
    }
    Show(false);
}

void FocusRing::Show(bool shown) {
    _shown = shown;
    for (const auto& child : Owner()->Children()) child->SetActive(shown);
}

void FocusRing::LateUpdate() {
    const EventSystem* system = EventSystem::Current();
    GameObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    const bool mine = selected && selected->ActiveInHierarchy() && system->SelectionFromKeys() &&
                      RootOf(selected) == RootOf(Owner()) && selected != Owner();
    if (!mine) {
        if (_shown) Show(false);
        return;
    }
    // Over everything else on the canvas, fitted to the selection with the margin and band.
    Owner()->SetAsLastSibling();
    const Vec3 parentScale = Owner()->Parent() ? Owner()->Parent()->Rect().LossyScale() : Vec3{1, 1, 1};
    Vec2 corners[4];
    selected->Rect().GetWorldCorners(corners);
    const float width = (corners[2].x - corners[0].x) / (parentScale.x != 0 ? parentScale.x : 1);
    const float height = (corners[2].y - corners[0].y) / (parentScale.y != 0 ? parentScale.y : 1);
    RectTransform& r = Owner()->Rect();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.sizeDelta = {width + 2 * (margin + thickness), height + 2 * (margin + thickness)};
    const Vec2 centre = selected->Rect().WorldCenter();
    r.SetPosition({centre.x, centre.y, 0});
    if (!_shown) Show(true);
}

}  // namespace engine
