// Fits its element to the device's safe area, the part of the screen no notch or system bar
// covers: the element's anchors become the safe area's share of the screen (optionally ignoring
// the area's x or y offset). It refits whenever the safe area changes (checked every frame, as a
// resizable window changes it) and when told that the ad banner changed (OnRefreshBanner). The
// ads service lives in a layer above, so it lends its banner-change list here when it starts
// (SetBannerSource); every SafeArea listens to it from its first frame until it is destroyed,
// and only while the service that lent the list still exists.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/EngineState.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace morvik {

class SafeArea : public engine::Component {
    ENGINE_COMPONENT(SafeArea)

    bool _needIgnoreX = false;               // designer-set
    bool _needIgnoreY = false;               // designer-set
    bool _ignoreTopIfIPhone = false;         // designer-set; for other platforms
    float _topBorderIfIgnoreTopForIOS = 50;  // designer-set; for other platforms

    // The rectangle (x, y, width, height in pixels) the last fit applied, by any instance of the
    // current engine.
    static engine::PerEngine<engine::RectF> AppliedRect;

    // Applies the device's safe area when it differs from the last one applied.
    void Refresh();
    void ApplySafeArea(engine::RectF area);
    // The banner changed: applies the current safe area even when it did not change.
    void OnRefreshBanner();
    // Sets the battery border (20 shown, 0 hidden; kept for other platforms) and refreshes every
    // safe area of the loaded scenes.
    static void SetShowBattery(bool show);
    // The list that announces banner changes and the object that owns it (the ads service).
    static void SetBannerSource(engine::Object* owner, engine::CallbackList<>* list);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The banner list, when its owner still exists; nullptr otherwise.
    static engine::CallbackList<>* BannerList();

    // Each engine's own (engine/core/EngineState.h): the banner list is lent by that engine's
    // ads service.
    static engine::PerEngine<float> _batteryBorder;
    static engine::PerEngine<engine::Handle<engine::Object>> _bannerOwner;
    static engine::PerEngine<engine::CallbackList<>*> _bannerList;
    // The list this instance listens to and its owner, to stop listening there.
    engine::Handle<engine::Object> _listenedOwner;
    engine::CallbackList<>* _listenedList = nullptr;
    engine::RectF _lastSafeArea{0, 0, 0, 0};
};

}  // namespace morvik
