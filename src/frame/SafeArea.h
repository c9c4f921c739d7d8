// Fits its element to the device's safe area, the part of the screen no notch or system bar
// covers: the element's anchors become the safe area's share of the screen (optionally ignoring
// the area's x or y offset). It refits whenever the safe area changes (checked every frame, as a
// resizable window changes it) and when told that the ad banner changed (OnRefreshBanner; the ad
// services call it, this layer cannot see them).
#pragma once

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace morvik {

class SafeArea : public engine::Component {
    ENGINE_COMPONENT(SafeArea)

    bool _needIgnoreX = false;               // designer-set
    bool _needIgnoreY = false;               // designer-set
    bool _ignoreTopIfIPhone = false;         // designer-set; for other platforms
    float _topBorderIfIgnoreTopForIOS = 50;  // designer-set; for other platforms

    // The rectangle (x, y, width, height in pixels) the last fit applied, by any instance.
    static engine::RectF AppliedRect;

    // Applies the device's safe area when it differs from the last one applied.
    void Refresh();
    void ApplySafeArea(engine::RectF area);
    // The banner changed: applies the current safe area even when it did not change.
    void OnRefreshBanner();
    // Sets the battery border (20 shown, 0 hidden; kept for other platforms) and refreshes every
    // safe area of the loaded scenes.
    static void SetShowBattery(bool show);

    void Start() override;
    void Update() override;

private:
    static float _batteryBorder;
    engine::RectF _lastSafeArea{0, 0, 0, 0};
};

}  // namespace morvik
