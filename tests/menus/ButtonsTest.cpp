/*
 * Drives the menu button components through clicks on an engine button and checks what happens to
 * menus, sounds, settings, scenes, web addresses, game objects and resources. A test starts the
 * services it needs, if any, builds a button with MakeButton, runs a frame so that the new
 * components can start, and then calls Click on the button remembered in uiButton. PurchaseTest
 * adds a record of paid resources and failures to the same fixture. The last two test bodies leave
 * clicks aside and follow a container that adopts an element by id over several frames.
 */
#include "menus/Buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/ui/Ui.h"
#include "engine/io/UrlOpener.h"
#include "frame/SceneLoader.h"
#include "menus/MenusTestSupport.h"
#include "menus/TestMenus.h"

namespace morvik::menus {
namespace {

using testing_support::LevelsMenu;
using testing_support::MainMenu;
using testing_support::RegisterMenu;

class ButtonsTest : public testing_support::MenusTest {
protected:
    // An object with a UI button and the component T configured by `configure`.
    template <typename T, typename Configure>
    T* MakeButton(Configure&& configure, engine::GameObject* parent = nullptr) {
        engine::GameObject* object =
            Make(std::string(T::StaticTypeName()), parent ? parent : canvas);
        // The engine button goes on first, so it is already on the object when T is added and
        // configured. Each call overwrites uiButton, so a test with two buttons must save the
        // pointer before making the second.
        uiButton = object->AddComponent<engine::Button>();
        return object->AddConfigured<T>(std::forward<Configure>(configure));
    }

    // Registers two menus without an animator, so a show or hide is complete as soon as the click
    // returns and no frames are needed before checking it.
    void StartMenus() {
        RegisterMenu<MainMenu>(false);
        RegisterMenu<LevelsMenu>(false);
        auto data = std::make_shared<MenusData>();
        data->_menusPrefabs = {MenuPrefab::Of<MainMenu>(), MenuPrefab::Of<LevelsMenu>()};
        Make("MenusService")->AddConfigured<MenusService>([&](MenusService& s) {
            s._menusParent = canvas;
            s._menusData = data;
        });
        Frames(1);
    }
    // Gives null while no menu of class T exists. The cast is unchecked and relies on the service
    // keeping a menu under its own class name.
    template <typename T>
    T* Created() {
        return static_cast<T*>(MenusService::GetCreated(T::StaticTypeName()));
    }

    // Builds a sound service with two silent clips, "click" and "pop". It is made first and
    // started last, because the sound items are children of its object and must be in place when
    // it starts.
    SoundsAndVibroService* StartSounds() {
        mixer = AppAudioMixer::Create();
        auto clip = std::make_shared<engine::AudioClip>();
        clip->frequency = 100;
        clip->samples.assign(100, 0.0f);
        auto config = std::make_shared<SoundsConfig>(
            SoundsConfig{{{"click", clip, false, false, 1}, {"pop", clip, false, false, 1}}});
        auto* service = MakeService<SoundsAndVibroService>(
            "SoundsAndVibroService", [&](SoundsAndVibroService& s) {
                s._soundsConfig = config;
                s._audioMixer = mixer.Mixer;
                s._musicAudioMixerGroup = mixer.Music;
                s._uiAudioMixerGroup = mixer.UI;
                s._gameAudioMixerGroup = mixer.Game;
            });
        engine::GameObject* model = Make("SoundItem", service->Owner());
        model->AddComponent<engine::AudioSource>();
        service->_soundItemPrefab = model->AddComponent<SoundItem>();
        model->SetActive(false);
        engine::GameObject* music = Make("Music", service->Owner());
        music->AddComponent<engine::AudioSource>();
        service->_musicItem = music->AddComponent<SoundItem>();
        StartService(service);
        return service;
    }

    engine::Button* uiButton = nullptr;
    AppAudioMixer mixer;
};

TEST_F(ButtonsTest, OpenMenuShowsItsMenuOrFindsItByClassName) {
    StartMenus();
    MakeButton<ButtonOpenMenu>([](ButtonOpenMenu& b) { b._menu = MenuPrefab::Of<MainMenu>(); });
    engine::Button* byMenu = uiButton;
    auto* byName = MakeButton<ButtonOpenMenu>([](ButtonOpenMenu& b) { b._menuStr = "LevelsMenu"; });
    engine::Button* byNameButton = uiButton;
    Frames(1);
    byMenu->Click();
    EXPECT_TRUE(Created<MainMenu>()->IsShow());
    byNameButton->Click();
    EXPECT_TRUE(Created<LevelsMenu>()->IsShow());
    EXPECT_FALSE(Created<MainMenu>()->IsShow());
    EXPECT_EQ(byName->_menu, MenuPrefab::Of<LevelsMenu>());
}

// A failed lookup leaves _menu empty, so the next click searches with the current _menuStr:
// "Missing" finds nothing, and after the change to "MainMenu" the same button opens that menu.
TEST_F(ButtonsTest, OpenMenuWithAnUnknownNameShowsNothingAndLooksAgainNextTime) {
    StartMenus();
    auto* button = MakeButton<ButtonOpenMenu>([](ButtonOpenMenu& b) { b._menuStr = "Missing"; });
    Frames(1);
    uiButton->Click();
    EXPECT_FALSE(button->_menu);
    EXPECT_FALSE(MenusService::IsContains<MainMenu>());
    button->_menuStr = "MainMenu";
    uiButton->Click();
    EXPECT_TRUE(Created<MainMenu>()->IsShow());
}

TEST_F(ButtonsTest, CloseMenuHidesItsOwnMenuOrShowsTheNextOne) {
    StartMenus();
    MenusService::Show<MainMenu>();
    MainMenu* main = Created<MainMenu>();
    // The buttons sit two levels below the menu's object, so the close button has to find its menu
    // further up and not on its direct parent.
    engine::GameObject* panel = Make("Panel", main->Owner());
    MakeButton<ButtonCloseMenu>([](ButtonCloseMenu&) {}, panel);
    engine::Button* close = uiButton;
    MakeButton<ButtonCloseMenu>([](ButtonCloseMenu& b) { b._nextMenuStr = "LevelsMenu"; }, panel);
    engine::Button* next = uiButton;
    Frames(1);
    next->Click();
    EXPECT_TRUE(Created<LevelsMenu>()->IsShow());
    EXPECT_FALSE(main->IsShow());
    MenusService::Show<MainMenu>();
    close->Click();
    EXPECT_FALSE(main->IsShow());
    EXPECT_FALSE(main->Owner()->ActiveSelf());
}

// The button's parent is the canvas, which belongs to no menu. The click then ends in the error
// the service logs for an empty menu class.
TEST_F(ButtonsTest, CloseMenuOutsideAnyMenuHasNothingToHide) {
    StartMenus();
    MakeButton<ButtonCloseMenu>([](ButtonCloseMenu&) {});
    Frames(1);
    uiButton->Click();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "MenusService.HideWithType: menuType is null"));
}

TEST_F(ButtonsTest, GotoSceneGoesThroughTheSceneLoader) {
    // The index counts from zero in this list, so 2 is the third entry, and the loader is told its
    // bare name "MathCrossMenu", without folder or extension.
    engine.Scenes().SetBuildList({{"Scenes/Start.scene", [](engine::Scene&) {}},
                                  {"Scenes/Loader.scene", [](engine::Scene&) {}},
                                  {"Scenes/MathCrossMenu.scene", [](engine::Scene&) {}}});
    MakeButton<ButtonGotoScene>([](ButtonGotoScene& b) { b._sceneIndex = 2; });
    Frames(1);
    uiButton->Click();
    EXPECT_EQ(SceneLoader::sceneToLoad1, "MathCrossMenu");
    EXPECT_EQ(SceneLoader::PendingData(), nullptr);
    Frames(1);
    EXPECT_NE(engine.Scenes().GetSceneByName("Loader"), nullptr);
}

// The service has music, UI and game groups, and both buttons must play through the game one
// although they are UI buttons. The two sounds overlap, so two items are in use at the same time.
TEST_F(ButtonsTest, SoundButtonPlaysItsSoundInTheGameGroup) {
    SoundsAndVibroService* sounds = StartSounds();
    MakeButton<ButtonSound>([](ButtonSound& b) { b._id = "pop"; });
    engine::Button* pop = uiButton;
    MakeButton<ButtonSound>([](ButtonSound&) {});  // the default id, "click"
    engine::Button* click = uiButton;
    Frames(1);
    pop->Click();
    click->Click();
    ASSERT_EQ(sounds->Items().size(), 2u);
    for (const auto& item : sounds->Items()) {
        auto* source = item->Owner()->GetComponent<engine::AudioSource>();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->outputAudioMixerGroup, mixer.Game);
    }
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

struct UrlCase {
    const char* url;
    const char* error;  // empty: opens
};

class PrivacyPolicyCases : public ButtonsTest, public ::testing::WithParamInterface<UrlCase> {};

// Comparing the whole list of recorded requests also proves that one click opens the address once.
// A refused address must leave that list empty and log an error instead.
TEST_P(PrivacyPolicyCases, OpensOnlyASetWebAddress) {
    MakeButton<ButtonPrivacyPolicy>(
        [](ButtonPrivacyPolicy& b) { b._privacyPolicyUrl = GetParam().url; });
    Frames(1);
    uiButton->Click();
    const std::string error = GetParam().error;
    if (error.empty()) {
        EXPECT_EQ(engine::UrlOpener::RecordedRequests(), std::vector<std::string>{GetParam().url});
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    } else {
        EXPECT_TRUE(engine::UrlOpener::RecordedRequests().empty());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, error));
    }
}

// One plain web address opens. An empty one has its own message, while a file address and a web
// address with a semicolon and spaces in it are both refused with the same message.
INSTANTIATE_TEST_SUITE_P(Addresses, PrivacyPolicyCases,
                         ::testing::Values(UrlCase{"https://ceria.example/privasi", ""},
                                           UrlCase{"", "PrivacyPolicy URL is empty"},
                                           UrlCase{"file:///etc/passwd", "Open URL refused"},
                                           UrlCase{"https://x.example/;rm -rf ~",
                                                   "Open URL refused"}));

TEST_F(ButtonsTest, ShowHideObjectsFlipsBetweenItsTwoSets) {
    engine::GameObject* a = Make("A", canvas);
    engine::GameObject* b = Make("B", canvas);
    engine::GameObject* c = Make("C", canvas);
    MakeButton<ButtonShowHideObjects>([&](ButtonShowHideObjects& s) {
        s._allGO = {a, b, c};
        s._ifTrueGO = {a};
        s.ifFalseGO = {b, c};
    });
    Frames(1);
    // Nothing is applied at the start.
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf() && c->ActiveSelf());
    // One row per click for a, b and c. The first click applies the true set, {a}; the second
    // applies the false set, {b, c}; the third is back at {a}, so the state flips on each click.
    const std::vector<std::vector<bool>> afterClicks = {
        {true, false, false}, {false, true, true}, {true, false, false}};
    for (const auto& expected : afterClicks) {
        uiButton->Click();
        EXPECT_EQ((std::vector<bool>{a->ActiveSelf(), b->ActiveSelf(), c->ActiveSelf()}), expected);
    }
}

TEST_F(ButtonsTest, SwitchShowsItsStateAndHandsOnTheClick) {
    engine::GameObject* on = Make("On", canvas);
    engine::GameObject* off = Make("Off", canvas);
    auto* toggle = MakeButton<ButtonSwitchOnOff>([&](ButtonSwitchOnOff& s) {
        s._onGO = on;
        s._offGO = off;
    });
    Frames(1);
    uiButton->Click();  // no callback yet: nothing happens
    int clicks = 0;
    toggle->Init([&clicks] { ++clicks; }, true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    uiButton->Click();
    EXPECT_EQ(clicks, 1);
    toggle->SetIsOn(false);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

struct SettingCase {
    const char* name;
    ButtonSettingSwitchType type;
    std::string_view key;
    int stored;  // -1: no key stored
    bool shownAtStart;
    int storedAfterClick;
    bool shownAfterClick;
};

class SettingSwitchCases : public ButtonsTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingSwitchCases, ShowsAndTogglesItsSetting) {
    const SettingCase& c = GetParam();
    // Written before the service and the switch exist, so they start as if the value came from an
    // earlier run. With -1 nothing is written and the default applies.
    if (c.stored >= 0) engine::Settings::SetInt(c.key, c.stored);
    StartSounds();
    engine::GameObject* on = Make("On", canvas);
    engine::GameObject* off = Make("Off", canvas);
    ButtonSwitchOnOff* toggle = nullptr;
    {
        engine::AwakeScope scope;  // as a scene build: both components exist before either wakes
        toggle = MakeButton<ButtonSwitchOnOff>([&](ButtonSwitchOnOff& s) {
            s._onGO = on;
            s._offGO = off;
        });
        toggle->Owner()->AddConfigured<ButtonSettingSwitch>(
            [&](ButtonSettingSwitch& s) { s._type = c.type; });
    }
    Frames(1);
    EXPECT_EQ(toggle->IsOn(), c.shownAtStart);
    EXPECT_EQ(on->ActiveSelf(), c.shownAtStart);
    uiButton->Click();
    EXPECT_EQ(engine::Settings::GetInt(c.key, -1), c.storedAfterClick);
    EXPECT_EQ(toggle->IsOn(), c.shownAfterClick);
}

// With no key stored, music counts as on, so the first click stores 0 and shows off. Starting from
// 0, the same click stores 1. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingSwitchCases,
    ::testing::Values(
        SettingCase{"MusicFirstLaunch", ButtonSettingSwitchType::Music,
                    SoundsAndVibroService::MUSIC_KEY, -1, true, 0, false},
        SettingCase{"MusicOff", ButtonSettingSwitchType::Music, SoundsAndVibroService::MUSIC_KEY, 0,
                    false, 1, true},
        SettingCase{"SoundOn", ButtonSettingSwitchType::Sound, SoundsAndVibroService::SOUND_KEY, 1,
                    true, 0, false},
        // The vibration switch always shows off, and each click stores vibration as on.
        SettingCase{"Vibration", ButtonSettingSwitchType::Vibration,
                    SoundsAndVibroService::VIBRATION_KEY, 0, false, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonsTest, SettingSwitchShowsTheSettingAgainWhenEnabled) {
    SoundsAndVibroService* sounds = StartSounds();
    ButtonSwitchOnOff* toggle = nullptr;
    ButtonSettingSwitch* setting = nullptr;
    {
        engine::AwakeScope scope;
        toggle = MakeButton<ButtonSwitchOnOff>([](ButtonSwitchOnOff&) {});
        setting = toggle->Owner()->AddConfigured<ButtonSettingSwitch>(
            [](ButtonSettingSwitch& s) { s._type = ButtonSettingSwitchType::Sound; });
    }
    Frames(1);
    setting->Owner()->SetActive(false);
    // The change is made at the service while the switch's object is inactive, so the switch has
    // to read the setting again when it is enabled to show it.
    sounds->SetSoundEnabled(false);
    setting->Owner()->SetActive(true);
    EXPECT_FALSE(toggle->IsOn());
}

// Adds a purchase button with a fixed bundle and records what it pays and how often it fails. A
// test starts the resources first, since MakePurchase listens to them.
class PurchaseTest : public ButtonsTest {
protected:
    ButtonPurchaseResources* MakePurchase(ButtonPurchaseResourcesType type) {
        auto bundle = std::make_shared<RewardResourcesConfig>();
        bundle->Resources = {{"coin", 100}, {"spin", 1}};
        price = Make("Price", canvas)->AddComponent<engine::Text>();
        price->text = "designed";
        auto* button = MakeButton<ButtonPurchaseResources>([&](ButtonPurchaseResources& b) {
            b._purchaseName = "coins100";
            b._rewardResourcesConfig = bundle;
            b._type = type;
            b._priceText = price;
        });
        button->_failPurchaseEvent.Add([this] { ++fails; });
        // Records the change, not the new balance: paying 100 onto 5 coins gives
        // "coin:100@button". The suffix compares the source with uiButton when the change happens,
        // so uiButton must still be the purchase button then.
        resources->OnChangeResource.Add(
            [this](const std::string& id, double value, engine::GameObject* source) {
                changes.push_back(id + ":" + engine::ToText(value) +
                                  (source == uiButton->Owner() ? "@button" : "@other"));
            });
        return button;
    }

    engine::Text* price = nullptr;
    int fails = 0;
    std::vector<std::string> changes;
};

// The second click returns false and adds no entry to changes, so the bundle is paid once. With 5
// coins at the start, the balance ends at 105.
TEST_F(PurchaseTest, FreeButtonPaysItsWholeBundleOnce) {
    StartResources(5);
    MakePurchase(ButtonPurchaseResourcesType::Free);
    Frames(1);
    EXPECT_EQ(price->text, "designed");
    EXPECT_TRUE(uiButton->Click());
    EXPECT_FALSE(uiButton->Click());  // no longer interactable
    EXPECT_EQ(changes, (std::vector<std::string>{"coin:100@button", "spin:1@button"}));
    EXPECT_EQ(resources->GetResourceValue("coin"), 105);
    EXPECT_TRUE(log.Contains("ButtonPurchaseResources.OnBuyComplete: coins100"));
}

TEST_F(PurchaseTest, PurchaseButtonKeepsItsTextAndDoesNothing) {
    StartResources();
    MakePurchase(ButtonPurchaseResourcesType::Purchase);
    Frames(1);
    // True means the button accepted the click, so the unchanged resources below are due to its
    // type and not to a blocked button.
    EXPECT_TRUE(uiButton->Click());
    EXPECT_EQ(price->text, "designed");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(uiButton->interactable);
}

struct RewardCase {
    const char* name;
    bool adReady;
    std::optional<bool> earned;  // none: no ad shown
    bool pays;
};

class RewardPurchaseCases : public PurchaseTest,
                            public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardPurchaseCases, PaysOnlyAfterAFinishedAd) {
    const RewardCase& c = GetParam();
    StartResources();
    StartAds()->rewardAvailable = c.adReady;
    MakePurchase(ButtonPurchaseResourcesType::Reward);
    Frames(1);
    EXPECT_EQ(price->text, "100");
    uiButton->Click();
    ASSERT_EQ(adWrapper->rewards.size(), c.earned ? 1u : 0u);
    if (c.earned) {
        EXPECT_TRUE(changes.empty());  // nothing before the ad ends
        adWrapper->FinishReward(*c.earned);
    }
    // Paying and failing exclude each other here. A failed attempt leaves the button interactable
    // for another try, while a paid one blocks it.
    EXPECT_EQ(!changes.empty(), c.pays);
    EXPECT_EQ(fails, c.pays ? 0 : 1);
    EXPECT_EQ(uiButton->interactable, !c.pays);
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardPurchaseCases,
                         ::testing::Values(RewardCase{"Watched", true, true, true},
                                           RewardCase{"Abandoned", true, false, false},
                                           RewardCase{"NotReady", false, std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseTest, AdFinishingAfterTheButtonIsGonePaysNothing) {
    StartResources();
    StartAds()->rewardAvailable = true;
    MakePurchase(ButtonPurchaseResourcesType::Reward);
    Frames(1);
    uiButton->Click();
    // The frame lets the destruction take effect, so the ad finishes with no button left. The late
    // result must be dropped even though the reward was earned.
    engine::GameObject::Destroy(uiButton->Owner());
    Frames(1);
    adWrapper->FinishReward(true);
    EXPECT_TRUE(changes.empty());
}

struct AdoptCase {
    engine::Vec2 container;
    engine::Vec2 element;
    float scale;
};

class ParentRTWithIdCases : public ButtonsTest, public ::testing::WithParamInterface<AdoptCase> {};

// The container adopts the element, which keeps its place at first, then glides to the
// container's centre anchor and scales to fit inside over 0.5 s.
TEST_P(ParentRTWithIdCases, AdoptsTheElementAndFitsItInside) {
    engine::GameObject* container = Make("Slot", canvas);
    container->Rect().sizeDelta = GetParam().container;
    container->Rect().anchoredPosition = {-200, 300};
    engine::GameObject* element = Make("Badge", canvas);
    element->Rect().sizeDelta = GetParam().element;
    element->Rect().anchoredPosition = {250, -400};
    element->AddConfigured<RTWithId>([](RTWithId& r) { r._id = "badge"; });
    // An id that merely begins with the wanted one must not match.
    Make("Other", canvas)->AddConfigured<RTWithId>([](RTWithId& r) { r._id = "badge2"; });
    engine::Vec3 before = element->Rect().Position();
    container->AddConfigured<ParentRTWithId>([](ParentRTWithId& p) { p._id = "badge"; });
    Frames(1);
    EXPECT_EQ(element->Parent(), container);
    EXPECT_NEAR(element->Rect().Position().x, before.x, 1e-3);
    EXPECT_NEAR(element->Rect().Position().y, before.y, 1e-3);
    // 15 frames of 0.02 s make 0.3 s, partway through the glide, where the scale must stay
    // positive. The next 15 bring the total to 0.6 s, past the end, so the final values must hold.
    Frames(15, 0.02f);
    EXPECT_GT(element->Rect().localScale.x, 0);
    Frames(15, 0.02f);
    EXPECT_NEAR(element->Rect().anchoredPosition.x, 0, 1e-3);
    EXPECT_NEAR(element->Rect().anchoredPosition.y, 0, 1e-3);
    EXPECT_NEAR(element->Rect().localScale.x, GetParam().scale, 1e-5);
    EXPECT_NEAR(element->Rect().localScale.y, GetParam().scale, 1e-5);
}

// The scale is the smaller of the width and height ratios. For 400x400 around 100x50 they are 4
// and 8, giving 4; for 100x300 around 200x100 they are 0.5 and 3, giving 0.5.
INSTANTIATE_TEST_SUITE_P(Sizes, ParentRTWithIdCases,
                         ::testing::Values(AdoptCase{{200, 100}, {100, 100}, 1.0f},
                                           AdoptCase{{400, 400}, {100, 50}, 4.0f},
                                           AdoptCase{{100, 300}, {200, 100}, 0.5f},
                                           // No area on one axis: the other decides.
                                           AdoptCase{{300, 100}, {100, 0}, 3.0f}));

TEST_F(ButtonsTest, ParentRTWithIdWithoutAMatchDoesNothing) {
    engine::GameObject* element = Make("Badge", canvas);
    // Ids are compared with their case: "Badge" is not "badge".
    element->AddConfigured<RTWithId>([](RTWithId& r) { r._id = "Badge"; });
    engine::GameObject* container = Make("Slot", canvas);
    container->AddConfigured<ParentRTWithId>([](ParentRTWithId& p) { p._id = "badge"; });
    // 0.8 s is longer than the whole glide of an adopted element, so a late or slow move would
    // show as well.
    Frames(40, 0.02f);
    EXPECT_EQ(element->Parent(), canvas);
    EXPECT_EQ(element->Rect().localScale, engine::Vec3::One());
}

}  // namespace
}  // namespace morvik::menus
