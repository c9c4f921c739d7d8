// Start-up: the start scene's Preloader lets the logo play and, side by side, initialises the
// services of its list strictly one after another. Only when the logo has finished and every
// service has reported does it change to the first scene after start-up (SceneTargets), exactly
// once, whichever of the two comes last.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "frame/BaseService.h"

namespace morvik {

// The logo animation: it grows and fades in over `_duration` seconds, then reports its end.
class LogoView : public engine::Component {
    ENGINE_COMPONENT(LogoView)

    void Init(engine::Action<> callback) { _animationCompleteCallback = std::move(callback); }
    // Called when the animation reaches its end.
    void AnimationComplete();

    float _duration = 1.5f;

    void Start() override;

private:
    void Play();

    engine::Action<> _animationCompleteCallback;
};

class Preloader : public engine::Component {
    ENGINE_COMPONENT(Preloader)

    engine::Handle<LogoView> _logoView;
    std::shared_ptr<const AppData> _appData = std::make_shared<AppData>();
    std::vector<engine::Handle<BaseService>> _services;

    bool AllServicesInit() const {
        return _currentServiceIndex >= static_cast<int>(_services.size());
    }
    void OnLogoComplete();

    void Start() override;

private:
    engine::Routine StartUp();
    void InitNextService();
    void OnInitServiceComplete(BaseService* service, bool success);
    void EndInitServices();
    void CheckAllComplete();
    void GoNextScene();

    bool _logoComplete = false;
    bool _sceneRequested = false;
    int _currentServiceIndex = 0;
};

}  // namespace morvik
