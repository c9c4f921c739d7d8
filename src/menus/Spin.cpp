#include "menus/Spin.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Settings.h"
#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "menus/TextMessageMenu.h"

namespace morvik::menus {

namespace {
constexpr const char* SPIN_RESOURCE = "spin";

// Degrees in [0, 360).
float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 on the next line.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a value a hair below a multiple of 360 can round up to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

// ---- SpinController ----

// The current engine's counter and clock (EngineState.h).
struct SpinController::PerEngine {
    std::unique_ptr<SpinController> current;
    LocalClock clock;
};

std::unique_ptr<SpinController>& SpinController::Current() {
    return engine::EngineState::Current().Get<PerEngine>().current;
}

SpinController::LocalClock& SpinController::Clock() {
    return engine::EngineState::Current().Get<PerEngine>().clock;
}

SpinController& SpinController::Instance() {
    auto& current = Current();
    if (!current) {
        // The counter is stored before Init runs, so a call to Instance() made during Init finds
        // it instead of creating a second one.
        current.reset(new SpinController());
        current->Init();
    }
    return *current;
}

void SpinController::SetClockForTests(LocalClock clock) {
    Clock() = std::move(clock);
}

void SpinController::ResetForTests() {
    Current().reset();
}

std::chrono::local_seconds SpinController::SystemLocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
    year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                        day(static_cast<unsigned>(local.tm_mday))};
    return local_days(date) + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

std::optional<std::chrono::year_month_day> SpinController::ParseDate(std::string_view text) {
    // Exactly "dd.MM.yyyy": two digits, a full stop, two digits, a full stop, four digits.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    auto number = [text](size_t from, size_t count) -> std::optional<unsigned> {
        unsigned value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        return value;
    };
    auto d = number(0, 2), m = number(3, 2), y = number(6, 4);
    if (!d || !m || !y) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*y)),
                                     std::chrono::month(*m), std::chrono::day(*d)};
    // The digits alone do not make a date: "31.02.2024" passes the checks above and is turned down
    // here.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string SpinController::FormatDate(std::chrono::year_month_day date) {
    char text[16];
    // The zero padding matters: ParseDate takes two-digit days and months only, so 5 March has to
    // be written as "05.03." to be read back.
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

void SpinController::Init() {
    using namespace std::chrono;
    InjectService::BindFields(this);
    local_seconds now = Clock() ? Clock()() : SystemLocalNow();
    local_days todayStart = floor<days>(now);
    std::string today = FormatDate(year_month_day(todayStart));

    // A missing or unreadable date counts as yesterday's, which grants.
    std::optional<year_month_day> stored;
    if (engine::Settings::HasKey(SPIN_DATE_KEY))
        stored = ParseDate(engine::Settings::GetString(SPIN_DATE_KEY));
    local_days last = stored ? local_days(*stored) : todayStart - days(1);

    // Whole days from that date's midnight to now, truncated toward zero: a date one day ahead
    // of the clock gives 0, two days ahead gives -1.
    auto wholeDays = duration_cast<days>(now - last).count();
    // With 10 March stored, 23:00 on that day is 0 whole days and keeps the count, while 08:00 on
    // 11 March is 32 hours, so 1 day, and grants.
    if (wholeDays != 0) {
        // The count is set, not added to, so unused spins do not pile up from day to day.
        _countAvailableSpins = MAX_COUNT_SPINS;
        if (_resourcesService) _resourcesService->SetResource(SPIN_RESOURCE, MAX_COUNT_SPINS, true);
        engine::Settings::SetString(SPIN_DATE_KEY, today);
    } else {
        // On the same day the count carries on from the stored resource, so a restart does not
        // give back a spent spin; without the service it is 0.
        _countAvailableSpins =
            _resourcesService ? _resourcesService->GetResourceValueInt(SPIN_RESOURCE) : 0;
    }
    OnRefresh.Invoke();
}

void SpinController::DecreaseCountAvailableSpins() {
    // The guard keeps the decrement from overflowing. Zero is no floor here; ButtonSpin::OnClick
    // looks at the count before it spins.
    if (_countAvailableSpins > INT_MIN) --_countAvailableSpins;
    if (_resourcesService)
        _resourcesService->SetResource(SPIN_RESOURCE, _countAvailableSpins, true);
    OnRefresh.Invoke();
}

// ---- SpinPrize ----

void SpinPrize::Awake() {
    _animator = Owner()->GetComponent<engine::Animator>();
    // Show and Hide schedule these two steps by name, so the strings must match those they pass to
    // Invoke.
    RegisterMessage("Hide", [this] { Hide(); });
    RegisterMessage("Deactivate", [this] { Owner()->SetActive(false); });
    Owner()->SetActive(false);
}

void SpinPrize::Init(const ResourceData& data) {
    InjectService::BindFields(this);
    if (_iconImage && _resourcesService)
        _iconImage->sprite = _resourcesService->GetResourceSprite(data.Id);
    if (_countText) _countText->text = engine::Format("+{0}", data.Value);
    // The prize is paid as the pop-up opens, not when it closes, so closing it early does not
    // touch the payment.
    if (_resourcesService) _resourcesService->ChangeResource(data.Id, data.Value, nullptr);
    Show();
}

void SpinPrize::Show() {
    Owner()->SetActive(true);
    // Clears a hide trigger left over from an earlier showing, which could otherwise close the
    // pop-up's view at once.
    if (_animator) _animator->ResetTrigger("hide");
    Invoke("Hide", SHOW_SECONDS);
}

void SpinPrize::Hide() {
    if (_animator) {
        _animator->ResetTrigger("show");
        _animator->SetTrigger("hide");
    }
    // The element stays active for another 0.3 s so that the hide animation can be seen; switching
    // it off here would cut it short.
    Invoke("Deactivate", HIDE_SECONDS);
}

// ---- Pie ----

void Pie::Init(const RewardResourcesConfig& data, int index, int count, engine::Color color) {
    InjectService::BindFields(this);
    if (data.Resources.empty()) {
        engine::Log::Error("Pie: a prize configuration holds no resource; the slice pays nothing");
        _data = {};
    } else {
        // Only the first resource of a configuration counts; further entries are neither shown nor
        // paid.
        _data = data.Resources.front();
    }
    if (_countText) _countText->text = engine::ToText(_data.Value);
    if (_iconImage && _resourcesService && !_data.Id.empty())
        _iconImage->sprite = _resourcesService->GetResourceSprite(_data.Id);
    // count must be above zero; Spin::Start calls this only from inside its loop over the prizes.
    // With 8 slices the step is 45 degrees, slice 3 is turned to 135, the fill is 0.125, the
    // divider sits at -45 and the label at 157.5.
    _angleStep = 360.0f / static_cast<float>(count);
    Rect().SetRotationZ(static_cast<float>(index) * _angleStep);
    if (_image) {
        _image->fillAmount = 1.0f / static_cast<float>(count);
        _image->color = color;
    }
    if (_line2) _line2->Rect().SetRotationZ(-360.0f / static_cast<float>(count));
    if (_prizeRt) _prizeRt->Rect().SetRotationZ(180.0f - _angleStep / 2);
}

float Pie::WorldRotation() const {
    // Rotations in the UI are about the view axis only, so the world angle is their sum.
    float degrees = 0;
    // The sum takes in the turning wheel when the slice lies below it: a slice at 90 on a wheel at
    // 100 gives 190, which wins when the step is 45.
    for (const engine::GameObject* o = Owner(); o; o = o->Parent())
        degrees += o->Rect().RotationZ();
    return Wrap360(degrees);
}

bool Pie::IsWin() const {
    float rotation = WorldRotation();
    // Both ends count, so on an exact border two neighbours can match; ShowPrize takes the first.
    return rotation >= 180.0f && rotation <= 180.0f + _angleStep;
}

// ---- Spin ----

std::vector<Pie*> Spin::Pies() const {
    std::vector<Pie*> pies;
    // Slices destroyed in the meantime are left out, so callers get no null pointers.
    for (const auto& pie : _pies)
        if (Pie* p = pie.Get()) pies.push_back(p);
    return pies;
}

void Spin::Start() {
    Pie* model = _piePrefab.Get();
    if (!model) {
        engine::Log::Error("Spin: _piePrefab is not set; the wheel has no slices");
        return;
    }
    const int count = static_cast<int>(_prizes.size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = model->Owner()->Copy(model->Owner()->Parent());
        Pie* pie = copy->GetComponent<Pie>();
        engine::Color color = _colors.empty() ? engine::Color::White()
                                              : _colors[static_cast<size_t>(i) % _colors.size()];
        if (_prizes[static_cast<size_t>(i)]) {
            pie->Init(*_prizes[static_cast<size_t>(i)], i, count, color);
        } else {
            pie->Init(RewardResourcesConfig(), i, count, color);
        }
        _pies.push_back(pie);
    }
    // Each slice would hide the divider its neighbour drew before it: the dividers go above all
    // slices, turning with them.
    for (const auto& handle : _pies) {
        Pie* pie = handle.Get();
        engine::GameObject* line = pie ? pie->_line2.Get() : nullptr;
        if (!line) continue;
        const float angle = pie->Rect().RotationZ() + line->Rect().RotationZ();
        line->SetParent(model->Owner()->Parent(), true);
        line->Rect().SetRotationZ(angle);
    }
    model->Owner()->SetActive(false);
}

void Spin::Run() {
    if (_isRun) {
        engine::Log::Warning("Spin: the wheel is turning already");
        return;
    }
    engine::Random& random = engine::Random::Shared();
    float speed = random.Range(4.0f, 6.0f);
    float duration = random.Range(2.5f, 3.5f);
    // Setting _isRun after this call is sound because Rotate waits for at least one frame before
    // it can clear the flag.
    StartRoutine(Rotate(speed, duration));
    _isRun = true;
    OnStart.Invoke();
}

void Spin::OnDisable() {
    if (!_isRun) return;
    _isRun = false;
    // A spin cut short has to report its end too, or SpinMenu would keep its input off. After a
    // normal end _isRun is already false and nothing is sent twice.
    OnEnd.Invoke();
}

void Spin::SetRotation(float degrees) {
    if (engine::GameObject* wheel = _bgRt.Get()) wheel->Rect().SetRotationZ(degrees);
}

engine::Routine Spin::Rotate(float speed, float duration) {
    engine::GameObject* wheel = _bgRt.Get();
    float angle = wheel ? wheel->Rect().RotationZ() : 0;
    float currentSpeed = 0;
    float elapsed = 0;
    do {
        float dt = engine::Time::DeltaTime();
        // A top speed of 5 is reached after about 1.7 s. Even 6 takes only 2 s, less than the
        // shortest duration of 2.5 s, so the slow-down starts from full speed.
        currentSpeed = std::min(speed, currentSpeed + ACCELERATION_UP * dt);
        angle += currentSpeed;
        SetRotation(angle);
        elapsed += dt;
        co_await engine::NextFrame{};
    } while (elapsed <= duration);

    while (currentSpeed > 0) {
        // Slowing from 5 takes about 2.5 s. The last step can dip below zero and turn the wheel
        // back by a hair, which the snap then absorbs.
        currentSpeed -= ACCELERATION_DOWN * engine::Time::DeltaTime();
        angle += currentSpeed;
        SetRotation(angle);
        co_await engine::NextFrame{};
    }

    // Snap to the middle of the slice the wheel stopped in; without slices there is none.
    const int slices = static_cast<int>(_pies.size());
    // The handle is read again because the wheel may have gone during the waits.
    if (slices > 0 && (wheel = _bgRt.Get())) {
        const float step = static_cast<float>(360 / slices);
        const float start = Wrap360(wheel->Rect().RotationZ());
        // With 8 slices the step is 45: a wheel at 100 lies in the third step, so the target is
        // 2.5 * 45 = 112.5. The slice at 90 then stands at 202.5, the middle of the winning range
        // 180 to 225.
        const float target = (std::floor(start / step) + 0.5f) * step;
        elapsed = 0;
        do {
            SetRotation(start + (target - start) * std::clamp(elapsed / SNAP_SECONDS, 0.0f, 1.0f));
            elapsed += engine::Time::DeltaTime();
            co_await engine::NextFrame{};
        } while (elapsed <= SNAP_SECONDS);
        // The loop can end before the ratio reaches 1, so the exact target is set once more.
        SetRotation(target);
    }

    // The order counts: IsWin reads the resting angle, so the prize comes after the snap, and
    // _isRun is cleared before OnEnd so that a listener may start a new spin.
    ShowPrize();
    _isRun = false;
    OnEnd.Invoke();
}

void Spin::ShowPrize() {
    for (Pie* pie : Pies()) {
        if (!pie->IsWin()) continue;
        const ResourceData& prize = pie->Data();
        engine::Log::Info("WIN:    " + prize.Id + "  " + engine::ToText(prize.Value));
        if (SpinPrize* popup = _spinPrize.Get()) popup->Init(prize);
        return;
    }
}

// ---- SpinMenu ----

void SpinMenu::Start() {
    if (Spin* spin = _spin.Get()) {
        spin->OnStart.Add(engine::Action<>::Bind(this, &SpinMenu::OnSpinStart));
        spin->OnEnd.Add(engine::Action<>::Bind(this, &SpinMenu::OnSpinEnd));
    }
}

void SpinMenu::OnDestroy() {
    if (Spin* spin = _spin.Get()) {
        // Removal relies on an action bound to the same object and method being equal to the one
        // added in Start.
        spin->OnStart.Remove(engine::Action<>::Bind(this, &SpinMenu::OnSpinStart));
        spin->OnEnd.Remove(engine::Action<>::Bind(this, &SpinMenu::OnSpinEnd));
    }
    // This override replaces the base method, so the menu's own clean-up has to be called
    // explicitly.
    BaseMenu::OnDestroy();
}

void SpinMenu::OnSpinStart() {
    if (_canvasGroup) _canvasGroup->interactable = false;
}

void SpinMenu::OnSpinEnd() {
    if (_canvasGroup) _canvasGroup->interactable = true;
}

// ---- ButtonSpin ----

void ButtonSpin::Start() {
    SpinController& controller = SpinController::Instance();
    InjectService::BindFields(this);
    _btn = Owner()->GetComponent<engine::Button>();
    if (_btn) _btn->onClick.Add(engine::Action<>::Bind(this, &ButtonSpin::OnClick));
    controller.OnRefresh.Add(engine::Action<>::Bind(this, &ButtonSpin::RefreshView));
    _subscribed = true;
    // The refresh sent while the counter was being created came before this button subscribed, so
    // the first view is drawn by hand.
    RefreshView();
}

void ButtonSpin::OnDestroy() {
    if (!_subscribed) return;
    // Existing() is used because Instance() could create a counter, and evaluate a grant, while
    // the scene is being torn down.
    if (SpinController* controller = SpinController::Existing())
        controller->OnRefresh.Remove(engine::Action<>::Bind(this, &ButtonSpin::RefreshView));
}

void ButtonSpin::RefreshView() {
    const int count = SpinController::Instance().CountAvailableSpins();
    if (_freeText) _freeText->Owner()->SetActive(count == 1);
    if (_rewardBg) _rewardBg->SetActive(count != 1);
    // "Come back tomorrow" only once the day's free spin is used: while it is on offer the line
    // would tell the pupil the opposite of the button below it.
    if (_countText) _countText->text = count == 1 ? std::string() : std::string(TOMORROW_TEXT);
    // Past the free spin only an ad pays for one: a build without an ad network offers no button.
    Owner()->SetActive(count == 1 || (_adsService && _adsService->HasAdNetwork()));
}

void ButtonSpin::OnClick() {
    // The menu takes no input while the wheel turns; a click that still comes spends nothing.
    if (_spin && _spin->IsRun()) return;
    SpinController& controller = SpinController::Instance();
    const int count = controller.CountAvailableSpins();
    // One spin left is free, none or fewer shows the message, and two or more need an available
    // rewarded ad. After a grant of 1 the first click spins and the next one gets the message.
    if (count == 1) {
        SpinWheel();
        return;
    }
    if (!_adsService || !_adsService->IsRewardAvailable() || count <= 0) {
        TextMessageMenu::ShowWithText(NO_SPINS_TEXT);
        return;
    }
    // The reward may arrive after the button is gone; the handle then yields null and nothing is
    // spun.
    engine::Handle<ButtonSpin> self(this);
    _adsService->ShowReward(
        [self] {
            if (ButtonSpin* button = self.Get()) button->SpinWheel();
        },
        nullptr);
}

void ButtonSpin::SpinWheel() {
    Spin* spin = _spin.Get();
    if (!spin) {
        engine::Log::Error("ButtonSpin: _spin is not set; no spin is used");
        // Leaving before the decrement keeps the count whole when there is no wheel to turn.
        return;
    }
    spin->Run();
    SpinController::Instance().DecreaseCountAvailableSpins();
}

}  // namespace morvik::menus
