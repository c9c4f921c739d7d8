/*
 * Turns a resource change into a short burst of flying icons. Awake binds the resource service,
 * and OnEnable and OnDisable add and remove the listener. Each accepted change copies the hidden
 * prefab and passes every copy to the animation, whose routine waits its turn, moves the icon and
 * destroys it on arrival.
 */
#include "menus/FlyResource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/anim/Tween.h"

namespace morvik::menus {

void BaseFlyAnimation::Fly(int, engine::GameObject*, engine::Vec3, engine::Vec3) {}

void FlyAnimationFirework::Fly(int, engine::GameObject*, engine::Vec3, engine::Vec3) {}

// ---- FlyAnimationBezier ----

void FlyAnimationBezier::Fly(int index, engine::GameObject* icon, engine::Vec3 fromPos,
                             engine::Vec3 toPos) {
    if (!icon) return;
    icon->Rect().SetPosition(fromPos);
    icon->Rect().localScale = _fromScale;
    // Hidden until its delay is over, so waiting icons do not pile up visibly at the start point.
    icon->SetActive(false);
    StartRoutine(FlyRoutine(index, icon, fromPos, toPos));
}

engine::Routine FlyAnimationBezier::FlyRoutine(int index, engine::Handle<engine::GameObject> icon,
                                               engine::Vec3 fromPos, engine::Vec3 toPos) {
    // With the default 0.1 s step, icon 0 starts at once and icon 3 after 0.3 s.
    float delay = _showBetweenDelay * static_cast<float>(index);
    if (delay > 0) co_await engine::WaitSeconds{delay};
    // The scene may have ended, or something else removed the icon, while it waited.
    engine::GameObject* target = icon.Get();
    if (!target) co_return;
    target->SetActive(true);
    engine::RectTransform& rect = target->Rect();
    float duration = _animationDuration;
    engine::Vec3 change = toPos - fromPos;
    // Each tween adds only its own axis: a change of (300, 400, 0) is 400 up here and 300 across
    // below. All three last equally long, so this one's end can stand for the arrival of the whole
    // flight.
    engine::Tween::BlendableMoveBy(rect, {0, change.y, 0}, duration)
        .SetEase(_easeX)
        .OnComplete([icon] {
            if (engine::GameObject* arrived = icon.Get()) engine::GameObject::Destroy(arrived);
        });
    engine::Tween::BlendableMoveBy(rect, {change.x, 0, 0}, duration).SetEase(_easeY);
    engine::Tween::BlendableMoveBy(rect, {0, 0, change.z}, duration).SetEase(_easeZ);
    engine::Tween::Scale(rect, _midScale, duration / 2);
    // The delay starts this scale when the first one ends: for 0.5 s, the first runs from 0 to
    // 0.25 s and this one from 0.25 to 0.5 s.
    engine::Tween::Scale(rect, _toScale, duration / 2).SetDelay(duration / 2);
    co_await engine::NextFrame{};
}

// ---- FlyResource ----

void FlyResource::Awake() {
    InjectService::BindFields(this);
    if (_prefab) _prefab->Owner()->SetActive(false);
}

engine::Action<const std::string&, double, engine::GameObject*> FlyResource::ChangeListener() {
    // Built anew on each call, so removal relies on an action bound to the same object and method
    // matching the one added.
    return engine::Action<const std::string&, double, engine::GameObject*>::Bind(
        this, &FlyResource::OnChangeResource);
}

void FlyResource::OnEnable() {
    if (!_resourcesService || _subscribed) return;
    _resourcesService->OnChangeResource.Add(ChangeListener());
    _subscribed = true;
}

void FlyResource::OnDisable() {
    // Stays false when OnEnable found no service, so only a listener that was added is removed.
    if (!_subscribed) return;
    _subscribed = false;
    if (_resourcesService) _resourcesService->OnChangeResource.Remove(ChangeListener());
}

void FlyResource::OnChangeResource(const std::string& id, double change,
                                   engine::GameObject* source) {
    if (!source) return;
    auto destination =
        std::find_if(_destinations.begin(), _destinations.end(),
                     [&id](const FlyResourceDestination& d) { return d.Id() == id; });
    if (destination == _destinations.end()) return;
    // With a maximum of 10, a gain of 3.7 gives 3 icons and a gain of 25 gives 10; 0.5 or a loss
    // gives none.
    int count = std::min(TruncateToInt(change), _maxCount);
    if (count <= 0) return;
    engine::GameObject* target = destination->Transform();
    if (!_prefab || !_flyAnimation || !target) {
        // Icons without an animation or a target would stay on screen for good.
        engine::Log::Error("FlyResource: prefab, animation or destination of '" + id +
                           "' is not set; nothing flies");
        return;
    }
    for (int index = 0; index < count; ++index) {
        engine::Vec3 start = source->Rect().Position();
        engine::GameObject* icon = _prefab->Owner()->Copy(Owner());
        icon->SetActive(true);
        // Placed here too because an animation need not do it: the firework one leaves the icon
        // where it is.
        icon->Rect().SetPosition(start);
        if (auto* iconView = icon->GetComponent<ImageResourceIcon>()) iconView->Init(id);
        _flyAnimation->Fly(index, icon, start, target->Rect().Position());
    }
}

}  // namespace morvik::menus
