#include "frame/SafeArea.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace morvik {

engine::PerEngine<engine::RectF> SafeArea::AppliedRect{engine::RectF{0, 0, 0, 0}};
engine::PerEngine<float> SafeArea::_batteryBorder{0.0f};
engine::PerEngine<engine::Handle<engine::Object>> SafeArea::_bannerOwner;
engine::PerEngine<engine::CallbackList<>*> SafeArea::_bannerList{nullptr};

void SafeArea::SetBannerSource(engine::Object* owner, engine::CallbackList<>* list) {
    _bannerOwner = engine::Handle<engine::Object>(owner);
    _bannerList = list;
}

engine::CallbackList<>* SafeArea::BannerList() {
    return _bannerOwner->Get() ? _bannerList.Value() : nullptr;
}

void SafeArea::Start() {
    Refresh();
    if (engine::CallbackList<>* list = BannerList()) {
        list->Add(engine::Action<>::Bind(this, &SafeArea::OnRefreshBanner));
        _listenedOwner = _bannerOwner.Value();
        _listenedList = list;
    }
}

void SafeArea::OnDestroy() {
    if (_listenedOwner)
        _listenedList->Remove(engine::Action<>::Bind(this, &SafeArea::OnRefreshBanner));
}

void SafeArea::Update() {
    Refresh();
}

void SafeArea::Refresh() {
    const engine::RectF area = engine::Engine::Current().SafeArea();
    // The last area starts as all zeros, so the first call applies whatever differs from that.
    if (!(area == _lastSafeArea)) ApplySafeArea(area);
}

void SafeArea::OnRefreshBanner() {
    ApplySafeArea(engine::Engine::Current().SafeArea());
}

void SafeArea::ApplySafeArea(engine::RectF area) {
    _lastSafeArea = area;
    const float x = _needIgnoreX ? 0 : area.x;
    const float y = _needIgnoreY ? 0 : area.y;
    const engine::Vec2 screen = engine::Engine::Current().ScreenSize();
    engine::Log::InfoFormat("SafeArea.ApplySafeArea: ScreenSize w = {0}    h = {1}", screen.x,
                            screen.y);
    AppliedRect = engine::RectF{x, y, area.width, area.height};
    // A screen of no size has no shares to give; the anchors stay as they are.
    if (screen.x <= 0 || screen.y <= 0) return;
    Rect().SetAnchors({x / screen.x, y / screen.y},
                      {(x + area.width) / screen.x, (y + area.height) / screen.y});
}

void SafeArea::SetShowBattery(bool show) {
    _batteryBorder = show ? 20.0f : 0.0f;
    for (engine::Scene* scene : engine::Engine::Current().Scenes().AllScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (SafeArea* area : root->GetComponentsInChildren<SafeArea>()) area->Refresh();
}

}  // namespace morvik
