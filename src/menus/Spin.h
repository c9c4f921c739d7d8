// The daily prize wheel. Once a day the player may spin it for free.
//
// SpinController is the process-wide counter: at its creation it compares today's local date with
// the date of the last grant kept under "SpinDateKey" ("dd.MM.yyyy") and, on a new day, grants
// MAX_COUNT_SPINS spins (stored in the player's "spin" resource) and stores today's date. A date
// that is missing or does not read as "dd.MM.yyyy" counts as yesterday's, so it grants. The date
// is compared only then: a process that stays alive over midnight grants nothing new.
//
// The wheel (Spin) is built from its prize list at its first frame, one slice (Pie) per prize,
// and turns in three phases: speed up, slow down, snap to the middle of a slice. The slice under
// the pointer (world rotation 180 to 180 + one slice) pays its prize through the prize pop-up
// (SpinPrize). The speed is in degrees per frame and the accelerations per second, as designed.
// The spin menu takes no input while the wheel turns; the spin button spins for free, after a
// rewarded ad when more spins are left, or tells the player there is none.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "menus/MenusService.h"
#include "services/ads/AdsService.h"
#include "services/ResourcesService.h"
#include "services/RewardResource.h"

namespace engine {
class Animator;
}

namespace morvik::menus {

class SpinController : public IInjectFields {
public:
    static constexpr const char* SPIN_DATE_KEY = "SpinDateKey";
    static constexpr const char* SHORT_DATE_FORMAT = "dd.MM.yyyy";
    static constexpr int MAX_COUNT_SPINS = 1;

    // The local wall-clock time now.
    using LocalClock = std::function<std::chrono::local_seconds()>;

    // The counter, created (and the daily grant evaluated) on first use.
    static SpinController& Instance();
    // The counter if it has been created, else nullptr; never creates it.
    static SpinController* Existing() { return Current().get(); }

    int CountAvailableSpins() const { return _countAvailableSpins; }
    bool IsFreeSpin() const { return _countAvailableSpins == 1; }
    void DecreaseCountAvailableSpins();
    void Refresh() {}

    engine::CallbackList<> OnRefresh;

    // "dd.MM.yyyy"; none for any other text or a day that does not exist.
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
    static std::string FormatDate(std::chrono::year_month_day date);
    // The system's local time, read through the C library's local time conversion.
    static std::chrono::local_seconds SystemLocalNow();

    // For tests: the clock the next grant reads (empty: the system's), and forgetting the
    // counter so that the next Instance() is a new start of the app. Both belong to the engine
    // (EngineState.h), so a new engine starts with the system's clock and no counter.
    static void SetClockForTests(LocalClock clock);
    static void ResetForTests();

    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    SpinController() = default;
    void Init();

    InjectField<ResourcesService> _resourcesService;
    int _countAvailableSpins = 0;

    struct PerEngine;
    static std::unique_ptr<SpinController>& Current();
    static LocalClock& Clock();
};

// The prize pop-up: shows the prize, pays it, hides itself after 2 s.
class SpinPrize : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(SpinPrize)

    static constexpr float SHOW_SECONDS = 2.0f;
    static constexpr float HIDE_SECONDS = 0.3f;

    engine::Handle<engine::Image> _iconImage;  // designer-set
    engine::Handle<engine::Text> _countText;   // designer-set

    void Init(const ResourceData& data);

    void Awake() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    void Show();
    void Hide();

    InjectField<ResourcesService> _resourcesService;
    engine::Handle<engine::Animator> _animator;
};

// One slice of the wheel.
class Pie : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(Pie)

    engine::Handle<engine::GameObject> _line2;    // designer-set: the divider line
    engine::Handle<engine::GameObject> _prizeRt;  // designer-set: the prize label
    engine::Handle<engine::Image> _iconImage;     // designer-set
    engine::Handle<engine::Text> _countText;      // designer-set
    engine::Handle<engine::Image> _image;         // designer-set: the slice, filled radially

    void Init(const RewardResourcesConfig& data, int index, int count, engine::Color color);
    // The prize: the first entry of the slice's configuration.
    const ResourceData& Data() const { return _data; }
    float AngleStep() const { return _angleStep; }
    // The slice's rotation about the view axis in world space, in [0, 360).
    float WorldRotation() const;
    // Under the pointer: the world rotation lies in [180, 180 + one slice], ends included.
    bool IsWin() const;

    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    InjectField<ResourcesService> _resourcesService;
    float _angleStep = 0;
    ResourceData _data;
};

class Spin : public engine::Component {
    ENGINE_COMPONENT(Spin)

    static constexpr float ACCELERATION_UP = 3;
    static constexpr float ACCELERATION_DOWN = 2;
    static constexpr float SNAP_SECONDS = 0.2f;

    engine::Handle<Pie> _piePrefab;                               // designer-set: model slice
    std::vector<engine::Color> _colors;                           // designer-set
    engine::Handle<engine::GameObject> _bgRt;                     // designer-set: turns
    std::vector<std::shared_ptr<RewardResourcesConfig>> _prizes;  // designer-set, slice order
    engine::Handle<SpinPrize> _spinPrize;                         // designer-set

    engine::CallbackList<> OnStart;
    engine::CallbackList<> OnEnd;

    bool IsRun() const { return _isRun; }
    // Starts a spin; a spin asked for while one runs is ignored.
    void Run();
    std::vector<Pie*> Pies() const;

    void Start() override;
    // The turning routine ends with the wheel's element; the spin is over then too.
    void OnDisable() override;

private:
    engine::Routine Rotate(float speed, float duration);
    void SetRotation(float degrees);
    void ShowPrize();

    bool _isRun = false;
    std::vector<engine::Handle<Pie>> _pies;
};

class SpinMenu : public BaseMenu {
    ENGINE_COMPONENT(SpinMenu)

    engine::Handle<engine::CanvasGroup> _canvasGroup;  // designer-set
    engine::Handle<Spin> _spin;                        // designer-set

    SpinMenu() { _needHideOtherMenus = true; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnSpinStart();
    void OnSpinEnd();
};

class ButtonSpin : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(ButtonSpin)

    static constexpr const char* NO_SPINS_TEXT = "Putaran tidak lagi tersedia hari ini";
    static constexpr const char* TOMORROW_TEXT = "Esok dapat lagi";

    engine::Handle<engine::Text> _freeText;        // designer-set: shown while the spin is free
    engine::Handle<engine::GameObject> _rewardBg;  // designer-set: shown otherwise
    engine::Handle<engine::Text> _countText;       // designer-set
    engine::Handle<Spin> _spin;                    // designer-set

    void Start() override;
    void OnDestroy() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_adsService); }

private:
    void RefreshView();
    void OnClick();
    void SpinWheel();

    InjectField<AdsService> _adsService;
    engine::Handle<engine::Button> _btn;
    bool _subscribed = false;
};

}  // namespace morvik::menus
