// The resource fly effect: when the player gains a resource from a place on screen, small copies
// of its icon fly from that place to the resource's counter.
//
// FlyResource listens to every resource change while it is enabled. A change flies only when it
// names a source element, a destination is configured for its id, and its whole-number gain is
// at least 1; it then spawns one icon per unit, at most `_maxCount`, as children of its own
// object, and hands each to the exchangeable animation. The effect is decoration only: the value
// and the counters have already changed when the icons start. FlyResource keeps no list of the
// icons it spawned; the animation owns each one from then on and must remove it (the Bezier
// animation destroys an icon when it arrives; the firework animation moves and removes nothing).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/InjectService.h"
#include "menus/Widgets.h"
#include "services/ResourcesService.h"

namespace morvik::menus {

// Where one resource id flies to, and the counter label shown there.
class FlyResourceDestination {
public:
    FlyResourceDestination() = default;
    FlyResourceDestination(std::string id, engine::GameObject* transform,
                           TextResourceValue* resourceText = nullptr)
        : _id(std::move(id)), _transform(transform), _resourceText(resourceText) {}

    const std::string& Id() const { return _id; }
    engine::GameObject* Transform() const { return _transform.Get(); }
    TextResourceValue* ResourceText() const { return _resourceText.Get(); }

private:
    std::string _id;
    engine::Handle<engine::GameObject> _transform;
    engine::Handle<TextResourceValue> _resourceText;
};

// Moves one spawned icon from a world position to another; the base moves nothing.
class BaseFlyAnimation : public engine::Component {
    ENGINE_COMPONENT(BaseFlyAnimation)

    // `index` is the icon's number within its change, from 0; positions are world positions.
    virtual void Fly(int index, engine::GameObject* icon, engine::Vec3 fromPos, engine::Vec3 toPos);
};

// Moves nothing and removes nothing.
class FlyAnimationFirework : public BaseFlyAnimation {
    ENGINE_COMPONENT(FlyAnimationFirework)

    void Fly(int index, engine::GameObject* icon, engine::Vec3 fromPos,
             engine::Vec3 toPos) override;
};

// Icon k waits `_showBetweenDelay` × k seconds, then flies `_animationDuration` seconds: three
// relative moves that add up (vertical with `_easeX`, horizontal with `_easeY`, depth with
// `_easeZ`), so unequal eases bend the path; it scales through `_midScale` at half time to
// `_toScale`, and is destroyed when the vertical move arrives.
class FlyAnimationBezier : public BaseFlyAnimation {
    ENGINE_COMPONENT(FlyAnimationBezier)

    float _showBetweenDelay = 0.1f;
    float _animationDuration = 0.5f;
    engine::Ease _easeX = engine::Ease::Linear;
    engine::Ease _easeY = engine::Ease::Linear;
    engine::Ease _easeZ = engine::Ease::InCubic;
    engine::Vec3 _fromScale = engine::Vec3::One();
    engine::Vec3 _midScale = engine::Vec3::One();
    engine::Vec3 _toScale = engine::Vec3::One();

    void Fly(int index, engine::GameObject* icon, engine::Vec3 fromPos,
             engine::Vec3 toPos) override;

private:
    engine::Routine FlyRoutine(int index, engine::Handle<engine::GameObject> icon,
                               engine::Vec3 fromPos, engine::Vec3 toPos);
};

class FlyResource : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(FlyResource)

    std::vector<FlyResourceDestination> _destinations;  // designer-set
    int _maxCount = 10;                                 // designer-set
    engine::Handle<ImageResourceIcon> _prefab;          // designer-set; hidden at creation
    engine::Handle<BaseFlyAnimation> _flyAnimation;     // designer-set

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    void OnChangeResource(const std::string& id, double change, engine::GameObject* source);
    engine::Action<const std::string&, double, engine::GameObject*> ChangeListener();

    InjectField<ResourcesService> _resourcesService;
    bool _subscribed = false;
};

}  // namespace morvik::menus
