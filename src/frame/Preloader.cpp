/*
 * Runs two chains from start-up, a logo timed by tweens and a list of services driven by
 * callbacks, which meet in CheckAllComplete. Each service's report advances the index and starts
 * the next service, so callbacks walk the list instead of a loop, and a service that reports at
 * once does so inside its own Init call. A reported failure advances the index just like a
 * success, so it does not hold back the scene change.
 */
#include "frame/Preloader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Ui.h"
#include "frame/SceneLoader.h"
#include "frame/SceneTargets.h"

namespace morvik {

// ---- LogoView ----

void LogoView::Start() { Play(); }

void LogoView::Play() {
    // Grows and fades in over the first part, then holds until the end of `_duration`.
    Rect().localScale = {0.8f, 0.8f, 1};
    // Growth and fade both take 0.6 of the duration: with 1.5 seconds they end at 0.9, and the
    // logo stands still for the last 0.6.
    engine::Tween::Scale(Rect(), {1, 1, 1}, _duration * 0.6f);
    if (auto* image = Owner()->GetComponent<engine::Image>()) {
        engine::Handle<engine::Image> handle(image);
        image->color.a = 0;
        engine::Tween::To([handle] { return handle->color.a; },
                          [handle](float alpha) { handle->color.a = alpha; }, 1, _duration * 0.6f,
                          image);
    }
    // This tween changes nothing; it serves as a timer whose completion marks the end of the logo,
    // holding time included.
    engine::Tween::To([] { return 0.0f; }, [](float) {}, 1, _duration, this)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { AnimationComplete(); });
}

void LogoView::AnimationComplete() {
    // Moved out and cleared before the call, so a second AnimationComplete finds nothing to call.
    engine::Action<> callback = std::move(_animationCompleteCallback);
    _animationCompleteCallback = {};
    if (callback) callback();
}

// ---- Preloader ----

void Preloader::Start() { StartRoutine(StartUp()); }

engine::Routine Preloader::StartUp() {
    if (auto* logo = _logoView.Get()) {
        logo->Init(engine::Action<>::Bind(this, &Preloader::OnLogoComplete));
    }
    _currentServiceIndex = 0;
    co_await engine::NextFrame{};
    InitNextService();
}

void Preloader::InitNextService() {
    // An empty list ends here at once: index 0 already equals size 0, which also makes
    // AllServicesInit true.
    if (_currentServiceIndex < 0 || _currentServiceIndex >= static_cast<int>(_services.size())) {
        EndInitServices();
        return;
    }
    BaseService* service = _services[_currentServiceIndex].Get();
    if (!service) {
        // A service object that is gone cannot report; count it as failed so start-up goes on.
        engine::Log::ErrorFormat("Preloader: service {0} is missing", _currentServiceIndex);
        OnInitServiceComplete(nullptr, false);
        return;
    }
    engine::Log::Info("Start init service: " + service->ServiceName());
    service->Init(_appData,
                  BaseService::CompleteCallback::Bind(this, &Preloader::OnInitServiceComplete));
}

void Preloader::OnInitServiceComplete(BaseService* service, bool success) {
    engine::Log::InfoFormat("Finish init service: {0}     success = {1}",
                            service ? service->ServiceName() : std::string(), success);
    // Must come before the check, because AllServicesInit compares this index with the list's
    // size: when the last of three services reports, 2 becomes 3.
    ++_currentServiceIndex;
    if (_currentServiceIndex < 0 || _currentServiceIndex >= static_cast<int>(_services.size())) {
        EndInitServices();
    } else {
        InitNextService();
    }
}

void Preloader::EndInitServices() {
    engine::Log::Info("Preloader.EndInitServices");
    CheckAllComplete();
}

void Preloader::OnLogoComplete() {
    engine::Log::Info("Preloader.OnLogoComplete");
    _logoComplete = true;
    CheckAllComplete();
}

void Preloader::CheckAllComplete() {
    if (AllServicesInit() && _logoComplete) GoNextScene();
}

void Preloader::GoNextScene() {
    // Both events can only come once each, but a second request would restart the loader.
    if (_sceneRequested) return;
    _sceneRequested = true;
    SceneLoader::LoadScene(SceneTargets::Current().FirstSceneIndex, nullptr);
}

}  // namespace morvik
