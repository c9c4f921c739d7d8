// Small labels the menus and game screens are built from: the icon of a player resource, a label
// that follows a resource's value, and a text laid out beside an icon. (The game-timer label is
// TextTimer.h.)
//
// Invariants: a resource icon changes its picture only when it has an id and the resources
// service exists, so an icon placed before the services start keeps its designed sprite. A value
// label listens to the service only while it is enabled; with `_updateFromEvent` off it changes
// only when it is enabled again or told through Init, Refresh or SetValue.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "services/ResourcesService.h"

namespace morvik::menus {

// Shows a resource's configured sprite on the image of its own object, aspect kept.
class ImageResourceIcon : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(ImageResourceIcon)

    std::string _resourceId;  // designer-set, may be empty

    void Init(const std::string& id);
    const std::string& ResourceId() const { return _resourceId; }

    void Start() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    void Refresh();

    InjectField<ResourcesService> _resourcesService;
};

// A resource's value as text: the default decimal form, or `_format` with the value as {0}.
class TextResourceValue : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(TextResourceValue)

    std::string _resourceId;       // designer-set
    std::string _format;           // designer-set; empty: the plain decimal form
    bool _updateFromEvent = true;  // designer-set

    void Init(const std::string& resourceId);
    void Refresh();
    void SetValue(double value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    void OnUserUpdate(const std::string& id, double value, engine::GameObject* source);

    InjectField<ResourcesService> _resourcesService;
    engine::Handle<engine::Text> _txt;
    bool _subscribed = false;
};

// A text and an icon side by side. With `_needCentered` the text is sized to what it needs and
// the pair, `_space` apart, is centred on this object's origin; this object takes their width.
class TextWithIcon : public engine::Component {
    ENGINE_COMPONENT(TextWithIcon)

    engine::Handle<engine::Image> _icon;  // designer-set
    engine::Handle<engine::Text> _text;   // designer-set
    bool _needCentered = false;
    float _space = 0;
    bool _textFirst = true;

    void SetIcon(SpriteRef sprite);
    void SetText(const std::string& text);

private:
    void Layout();
};

}  // namespace morvik::menus
