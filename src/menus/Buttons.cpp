#include "menus/Buttons.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/anim/Tween.h"
#include "engine/io/UrlOpener.h"
#include "frame/ReadableColors.h"
#include "menus/TextTimer.h"
#include "frame/SceneLoader.h"

namespace morvik::menus {

// ---- ClickButton ----

void ClickButton::Start() {
    _btn = Owner()->GetComponent<engine::Button>();
    // Binding the virtual method makes the click run the subclass's override. OnDestroy removes an
    // equal binding, so the button does not call into a destroyed component.
    if (_btn) _btn->onClick.Add(engine::Action<>::Bind(this, &ClickButton::OnClick));
}

void ClickButton::OnDestroy() {
    if (_btn) _btn->onClick.Remove(engine::Action<>::Bind(this, &ClickButton::OnClick));
}

// ---- menus and scenes ----

void ButtonOpenMenu::OnClick() {
    // A menu already set takes precedence over the name; one found by name is kept for later
    // clicks.
    if (!_menu) _menu = MenusService::GetMenu(_menuStr);
    MenusService::Show(_menu, nullptr);
}

void ButtonCloseMenu::Start() {
    ClickButton::Start();
    _currentMenu = Owner()->GetComponentInParent<BaseMenu>();
}

void ButtonCloseMenu::OnClick() {
    if (!_nextMenu) _nextMenu = MenusService::GetMenu(_nextMenuStr);
    // With a next menu only Show is called from here; the enclosing menu is hidden explicitly just
    // when there is no next one.
    if (_nextMenu) {
        MenusService::Show(_nextMenu, nullptr);
    } else {
        MenusService::Hide(_currentMenu.Get());
    }
}

void ButtonGotoScene::OnClick() {
    SceneLoader::LoadScene(_sceneIndex, nullptr);
}

// ---- sound, vibration, privacy policy ----

void ButtonSound::Start() {
    // The service field is filled before the click is bound, so the first click can already use
    // it.
    InjectService::BindFields(this);
    ClickButton::Start();
}

void ButtonSound::OnClick() {
    if (_soundsAndVibroService) _soundsAndVibroService->PlaySound(_id, AudioGroup::Game);
}

void ButtonVibration::Start() {
    InjectService::BindFields(this);
    ClickButton::Start();
}

void ButtonPrivacyPolicy::OnClick() {
    if (_privacyPolicyUrl.empty()) {
        engine::Log::Error("PrivacyPolicy URL is empty");
        return;
    }
    engine::UrlOpener::Open(_privacyPolicyUrl);
}

// ---- objects and switches ----

void ButtonShowHideObjects::SetActive(bool value) {
    _currentIsActive = value;
    // Everything goes off before the chosen list goes on, so an object in both lists ends up
    // active. One that is missing from _allGO is not switched off when the value changes.
    for (auto& object : _allGO)
        if (object) object->SetActive(false);
    for (auto& object : value ? _ifTrueGO : ifFalseGO)
        if (object) object->SetActive(true);
}

void ButtonSwitchOnOff::Init(engine::Action<> clickCallback, bool isOn) {
    _clickCallback = std::move(clickCallback);
    SetIsOn(isOn);
}

// Changes the stored state and the look without invoking _clickCallback, which is why Toggle can
// refresh the switch without setting itself off again.
void ButtonSwitchOnOff::SetIsOn(bool isOn) {
    _isOn = isOn;
    if (_onGO) _onGO->SetActive(isOn);
    if (_offGO) _offGO->SetActive(!isOn);
}

void ButtonSettingSwitch::Awake() {
    // Must come before CurrentValue() is read below, which asks the injected service.
    InjectService::BindFields(this);
    _buttonSwitch = Owner()->GetComponent<ButtonSwitchOnOff>();
    if (_buttonSwitch)
        _buttonSwitch->Init(engine::Action<>::Bind(this, &ButtonSettingSwitch::Toggle),
                            CurrentValue());
}

bool ButtonSettingSwitch::CurrentValue() const {
    // Without the service the switches show their stored default, on.
    switch (_type) {
        case ButtonSettingSwitchType::Music:
            return !_soundsAndVibroService || _soundsAndVibroService->IsMusicEnabled();
        case ButtonSettingSwitchType::Sound:
            return !_soundsAndVibroService || _soundsAndVibroService->IsSoundEnabled();
        case ButtonSettingSwitchType::Vibration:
            return false;
        case ButtonSettingSwitchType::ReadableColors:
            return ReadableColors::IsOn();
        case ButtonSettingSwitchType::HideTimer:
            return TextTimer::IsTimerHidden();
    }
    // Reached only when _type holds a number that matches none of the enum's cases.
    return true;
}

void ButtonSettingSwitch::Toggle() {
    // The new value comes from the stored setting, not from what the switch shows.
    const bool value = !CurrentValue();
    // These two settings are static and need no service, so they are written before the service
    // check and work without it.
    if (_type == ButtonSettingSwitchType::ReadableColors) ReadableColors::Set(value);
    if (_type == ButtonSettingSwitchType::HideTimer) TextTimer::SetTimerHidden(value);
    if (SoundsAndVibroService* service = _soundsAndVibroService.Get()) {
        switch (_type) {
            case ButtonSettingSwitchType::Music:
                service->SetMusicEnabled(value);
                break;
            case ButtonSettingSwitchType::Sound:
                service->SetSoundEnabled(value);
                break;
            case ButtonSettingSwitchType::Vibration:
                service->SetVibrationEnabled(value);
                break;
            // Already written above; listed so that the switch names each setting type.
            case ButtonSettingSwitchType::ReadableColors:
            case ButtonSettingSwitchType::HideTimer:
                break;
        }
    }
    // Reads the setting back: without the service a music switch changes nothing and simply shows
    // on again.
    Refresh();
}

void ButtonSettingSwitch::Refresh() {
    if (_buttonSwitch) _buttonSwitch->SetIsOn(CurrentValue());
}

// ---- VoiceVolumeSlider ----

void VoiceVolumeSlider::Awake() {
    InjectService::BindFields(this);
    _slider = Owner()->GetComponent<engine::Slider>();
    if (engine::Slider* slider = _slider.Get()) {
        slider->onValueChanged += [self = engine::Handle<VoiceVolumeSlider>(this)](float value) {
            if (self && self->_soundsAndVibroService) self->_soundsAndVibroService->SetVoiceVolume(value);
        };
    }
}

void VoiceVolumeSlider::OnEnable() {
    if (_slider && _soundsAndVibroService)
        _slider->SetValueWithoutNotify(_soundsAndVibroService->VoiceVolume());
}

// ---- ButtonPurchaseResources ----

void ButtonPurchaseResources::Start() {
    InjectService::BindFields(this);
    ClickButton::Start();
    // The empty check guards front(), which is undefined on an empty list; the text shows the
    // first resource's value only.
    if (_type == ButtonPurchaseResourcesType::Reward && _priceText && _rewardResourcesConfig &&
        !_rewardResourcesConfig->Resources.empty())
        _priceText->text = engine::Format("{0}", _rewardResourcesConfig->Resources.front().Value);
}

void ButtonPurchaseResources::OnClick() {
    switch (_type) {
        case ButtonPurchaseResourcesType::Purchase:
            return;
        case ButtonPurchaseResourcesType::Reward: {
            if (!_adsService || !_adsService->IsRewardAvailable()) {
                _failPurchaseEvent.Invoke();
                return;
            }
            // The ad may end after the scene has gone; then there is nothing left to pay into.
            engine::Handle<ButtonPurchaseResources> self(this);
            // The first callback pays and the second reports failure. Each captures its own copy
            // of the handle, so both stay usable after OnClick has returned.
            _adsService->ShowReward(
                [self] {
                    if (ButtonPurchaseResources* button = self.Get()) button->Pay();
                },
                [self] {
                    if (ButtonPurchaseResources* button = self.Get())
                        button->_failPurchaseEvent.Invoke();
                });
            return;
        }
        case ButtonPurchaseResourcesType::Free:
            Pay();
            return;
    }
}

// Shared by the rewarded and free types. A successful payment makes the button non-interactable,
// so the player cannot click for it again; without a config it returns earlier and the button
// stays usable.
void ButtonPurchaseResources::Pay() {
    engine::Log::Info("ButtonPurchaseResources.OnBuyComplete: " + _purchaseName);
    if (!_rewardResourcesConfig) {
        engine::Log::Error("ButtonPurchaseResources: _rewardResourcesConfig is null; nothing paid");
        return;
    }
    _rewardResourcesConfig->Collected(Owner());
    if (_btn) _btn->interactable = false;
}

// ---- ParentRTWithId ----

void ParentRTWithId::Start() {
    RTWithId* found = nullptr;
    engine::Engine* engineNow = engine::Engine::TryCurrent();
    if (!engineNow) return;
    // Takes the first match in scene, root and child order. Each break leaves a single loop, so
    // `found` is tested again at both outer levels to end the whole search.
    for (engine::Scene* scene : engineNow->Scenes().AllScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (RTWithId* candidate : root->GetComponentsInChildren<RTWithId>()) {
                if (candidate->Id() == _id) {
                    found = candidate;
                    break;
                }
            }
            if (found) break;
        }
        if (found) break;
    }
    if (!found) return;

    engine::RectTransform& adopted = found->Owner()->Rect();
    found->Owner()->SetParent(Owner(), true);
    engine::Vec2 own = Rect().Size();
    engine::Vec2 its = adopted.Size();
    // An element without area on an axis sets no limit on that axis.
    float scale = std::numeric_limits<float>::infinity();
    // The smaller ratio wins, so the element fits on both axes and keeps its proportions: 400 ×
    // 100 into 200 × 100 gives 0.5 and 1, so 0.5. A smaller element grows: 50 × 50 there gives 4
    // and 2, so 2.
    if (its.x > 0) scale = std::min(scale, own.x / its.x);
    if (its.y > 0) scale = std::min(scale, own.y / its.y);
    // Still infinite when neither axis has an area; the scale is then left alone and only the
    // position moves.
    if (scale != std::numeric_limits<float>::infinity())
        engine::Tween::Scale(adopted, {scale, scale, scale}, MOVE_SECONDS);
    engine::Tween::AnchorPos(adopted, {0, 0}, MOVE_SECONDS);
}

}  // namespace morvik::menus
