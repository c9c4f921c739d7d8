// The small button components menus and game screens are built from: open or close a menu, load
// a scene, play a click sound, toggle objects or a setting, open the privacy policy, pay a
// resource bundle (free, or after a rewarded ad), and do nothing where the app has no store.
//
// Each sits on an object that also carries a UI button and, at its first frame, adds its own
// click action to that button (ClickButton); components with injected fields bind them then.
// Invariants: a paying button pays at most once in the life of its object (it turns itself off);
// the privacy-policy button opens only a web address (engine::UrlOpener); a lookup by class name
// that finds no menu is tried again at the next click.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "menus/MenusService.h"
#include "services/ads/AdsService.h"
#include "services/RewardResource.h"
#include "services/SoundsAndVibroService.h"

namespace morvik::menus {

enum class ButtonPurchaseResourcesType { Purchase = 0, Reward = 1, Free = 2 };
// ReadableColors is the pupil's palette switch (frame/ReadableColors.h), kept in the settings store.
enum class ButtonSettingSwitchType { Music = 0, Sound = 1, Vibration = 2, ReadableColors = 3, HideTimer = 4 };

// Base of the buttons that answer their own object's UI button.
class ClickButton : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(ClickButton)

    // Finds the UI button and adds OnClick to it; subclasses that start more call this first.
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnClick() = 0;

    engine::Handle<engine::Button> _btn;
};

class ButtonOpenMenu : public ClickButton {
    ENGINE_COMPONENT(ButtonOpenMenu)

    MenuPrefab _menu;      // designer-set
    std::string _menuStr;  // designer-set: the class name when `_menu` is unset

protected:
    void OnClick() override;
};

// Shows the next menu, or else hides the menu this button belongs to.
class ButtonCloseMenu : public ClickButton {
    ENGINE_COMPONENT(ButtonCloseMenu)

    MenuPrefab _nextMenu;      // designer-set
    std::string _nextMenuStr;  // designer-set: the class name when `_nextMenu` is unset

    void Start() override;

protected:
    void OnClick() override;

private:
    engine::Handle<BaseMenu> _currentMenu;
};

class ButtonGotoScene : public ClickButton {
    ENGINE_COMPONENT(ButtonGotoScene)

    int _sceneIndex = 0;  // designer-set: build index

protected:
    void OnClick() override;
};

class ButtonSound : public ClickButton, public IInjectFields {
    ENGINE_COMPONENT(ButtonSound)

    std::string _id = "click";  // designer-set

    void Start() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_soundsAndVibroService); }

protected:
    void OnClick() override;

private:
    InjectField<SoundsAndVibroService> _soundsAndVibroService;
};

// Vibration is not available in this app: the click does nothing.
class ButtonVibration : public ClickButton, public IInjectFields {
    ENGINE_COMPONENT(ButtonVibration)

    VibrationType _vibrationType = VibrationType::Selection;  // designer-set

    void Start() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_soundsAndVibroService); }

protected:
    void OnClick() override {}

private:
    InjectField<SoundsAndVibroService> _soundsAndVibroService;
};

class ButtonPrivacyPolicy : public ClickButton {
    ENGINE_COMPONENT(ButtonPrivacyPolicy)

    std::string _privacyPolicyUrl;  // designer-set

protected:
    void OnClick() override;
};

// The app sells nothing, so there is nothing to restore: the click does nothing and
// `_restoreCompleteEvent` is never raised.
class ButtonRestorePurchases : public ClickButton {
    ENGINE_COMPONENT(ButtonRestorePurchases)

    engine::CallbackList<> _restoreCompleteEvent;

protected:
    void OnClick() override {}
};

// Each click flips between two sets of objects: every object of `_allGO` off, then the true or
// the false set on. Nothing is applied at the start, so the first click shows `_ifTrueGO`.
class ButtonShowHideObjects : public ClickButton {
    ENGINE_COMPONENT(ButtonShowHideObjects)

    std::vector<engine::Handle<engine::GameObject>> _allGO;     // designer-set
    std::vector<engine::Handle<engine::GameObject>> _ifTrueGO;  // designer-set
    std::vector<engine::Handle<engine::GameObject>> ifFalseGO;  // designer-set
    bool _currentIsActive = false;

    void SetActive(bool value);

protected:
    void OnClick() override { SetActive(!_currentIsActive); }
};

// Two objects showing on and off; the click is handed to whoever set the callback.
class ButtonSwitchOnOff : public ClickButton {
    ENGINE_COMPONENT(ButtonSwitchOnOff)

    engine::Handle<engine::GameObject> _onGO;   // designer-set
    engine::Handle<engine::GameObject> _offGO;  // designer-set
    engine::Action<> _clickCallback;

    bool IsOn() const { return _isOn; }
    void Init(engine::Action<> clickCallback, bool isOn);
    void SetIsOn(bool isOn);

protected:
    void OnClick() override {
        if (_clickCallback) _clickCallback();
    }

private:
    bool _isOn = false;
};

// Shows a sound, music or vibration setting on the switch of its object and toggles it on click.
// The vibration setting always shows off; each click stores it as on.
class ButtonSettingSwitch : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(ButtonSettingSwitch)

    ButtonSettingSwitchType _type = ButtonSettingSwitchType::Music;  // designer-set

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_soundsAndVibroService); }

private:
    bool CurrentValue() const;
    void Toggle();
    void Refresh();

    InjectField<SoundsAndVibroService> _soundsAndVibroService;
    engine::Handle<ButtonSwitchOnOff> _buttonSwitch;
};

// The voice's volume on the slider of its object: shows the stored volume whenever it opens and
// stores every move at once.
class VoiceVolumeSlider : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(VoiceVolumeSlider)

    void Awake() override;
    void OnEnable() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_soundsAndVibroService); }

private:
    InjectField<SoundsAndVibroService> _soundsAndVibroService;
    engine::Handle<engine::Slider> _slider;
};

// Pays a resource bundle: for free, or after a rewarded ad; then turns itself off.
class ButtonPurchaseResources : public ClickButton, public IInjectFields {
    ENGINE_COMPONENT(ButtonPurchaseResources)

    std::string _purchaseName;                                      // designer-set, for the log
    std::shared_ptr<RewardResourcesConfig> _rewardResourcesConfig;  // designer-set
    ButtonPurchaseResourcesType _type = ButtonPurchaseResourcesType::Purchase;
    engine::Handle<engine::Text> _priceText;  // designer-set, optional
    // Designer-bound. The app sells nothing, so no purchase starts or ends; only a rewarded ad
    // that is not ready or not finished is reported, through `_failPurchaseEvent`.
    engine::CallbackList<> _startPurchaseEvent;
    engine::CallbackList<> _endPurchaseEvent;
    engine::CallbackList<> _failPurchaseEvent;

    void Start() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_adsService); }

protected:
    void OnClick() override;

private:
    void Pay();

    InjectField<AdsService> _adsService;
};

// Marks an element that a ParentRTWithId with the same id adopts.
class RTWithId : public engine::Component {
    ENGINE_COMPONENT(RTWithId)

    std::string _id;  // designer-set

    const std::string& Id() const { return _id; }
};

// At its first frame adopts the element marked with its id: moves it under itself, keeping its
// world placement, and over 0.5 s glides it to the centre and scales it to fit inside.
class ParentRTWithId : public engine::Component {
    ENGINE_COMPONENT(ParentRTWithId)

    static constexpr float MOVE_SECONDS = 0.5f;

    std::string _id;  // designer-set

    void Start() override;
};

}  // namespace morvik::menus
