/*
 * Keeps pictures and texts in step with the resources service and lays a text out beside an icon.
 * The two resource components bind the service themselves before reading it; without it they leave
 * what is on screen alone. An enabled value label takes events for its own id, and these, like a
 * fresh enable, lead through Refresh to SetValue, which formats the number. The text-and-icon pair
 * uses no service: a new text is measured, then both parts are resized or placed around it.
 */
#include "menus/Widgets.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace morvik::menus {

// ---- ImageResourceIcon ----

void ImageResourceIcon::Start() {
    Refresh();
}

void ImageResourceIcon::Init(const std::string& id) {
    _resourceId = id;
    Refresh();
}

void ImageResourceIcon::Refresh() {
    InjectService::BindFields(this);
    if (_resourceId.empty() || !_resourcesService) return;
    engine::Image* image = Owner()->GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = _resourcesService->GetResourceSprite(_resourceId);
    image->preserveAspect = true;
}

// ---- TextResourceValue ----

void TextResourceValue::Awake() {
    InjectService::BindFields(this);
    _txt = Owner()->GetComponent<engine::Text>();
}

void TextResourceValue::OnEnable() {
    if (_resourcesService && !_subscribed) {
        _resourcesService->OnUserUpdate.Add(
            engine::Action<const std::string&, double, engine::GameObject*>::Bind(
                this, &TextResourceValue::OnUserUpdate));
        _subscribed = true;
    }
    Refresh();
}

void TextResourceValue::OnDisable() {
    if (!_subscribed) return;
    // Cleared even when the service is gone, so that the next OnEnable can subscribe afresh.
    _subscribed = false;
    // The service may be gone already when the scene ends; then there is nothing to leave.
    if (_resourcesService)
        _resourcesService->OnUserUpdate.Remove(
            engine::Action<const std::string&, double, engine::GameObject*>::Bind(
                this, &TextResourceValue::OnUserUpdate));
}

void TextResourceValue::Init(const std::string& resourceId) {
    InjectService::BindFields(this);
    _resourceId = resourceId;
    Refresh();
}

void TextResourceValue::Refresh() {
    if (_resourcesService) SetValue(_resourcesService->GetResourceValue(_resourceId));
}

void TextResourceValue::SetValue(double value) {
    if (!_txt) return;
    _txt->text = _format.empty() ? engine::ToText(value) : engine::Format(_format, value);
}

// The value carried by the event is ignored; Refresh reads the service again.
void TextResourceValue::OnUserUpdate(const std::string& id, double, engine::GameObject*) {
    if (_updateFromEvent && id == _resourceId) Refresh();
}

// ---- TextWithIcon ----

void TextWithIcon::SetIcon(SpriteRef sprite) {
    if (_icon) _icon->sprite = std::move(sprite);
}

void TextWithIcon::SetText(const std::string& text) {
    if (_text) _text->text = text;
    Layout();
}

namespace {
// Moves an element horizontally so that its rectangle's centre lies at `centreX` in its
// parent's space; its vertical place stays.
void PlaceCentreX(engine::RectTransform& rect, float centreX) {
    engine::Vec3 position = rect.LocalPosition();
    // The local position is the pivot's, so the offset from pivot to centre is taken off: width
    // 40, pivot 0 and centre 10 give x = −10, a span from −10 to 30.
    position.x = centreX - (0.5f - rect.pivot.x) * rect.Size().x;
    rect.SetLocalPosition(position);
}
}  // namespace

void TextWithIcon::Layout() {
    if (!_needCentered || !_icon || !_text) return;
    engine::RectTransform& textRect = _text->Rect();
    engine::RectTransform& iconRect = _icon->Rect();
    // The height is measured once the width is set: it is the height wrapped to that width.
    float textWidth = _text->PreferredWidth();
    textRect.SetSize({textWidth, textRect.Size().y});
    textRect.SetSize({textWidth, _text->PreferredHeight()});
    float iconWidth = iconRect.Size().x;
    float total = iconWidth + _space + textWidth;
    Rect().SetSize({total, Rect().Size().y});
    // Centres are measured from the middle of the pair. With text 60, icon 20 and space 10 the
    // total is 90 and half is 45: text first puts the text's centre at −15 and the icon's at 35.
    float half = total / 2;
    if (_textFirst) {
        PlaceCentreX(textRect, textWidth / 2 - half);
        PlaceCentreX(iconRect, textWidth + _space + iconWidth / 2 - half);
    } else {
        PlaceCentreX(iconRect, iconWidth / 2 - half);
        PlaceCentreX(textRect, iconWidth + _space + textWidth / 2 - half);
    }
}

}  // namespace morvik::menus
