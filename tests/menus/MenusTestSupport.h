// Shared ground for the menu and widget tests: the service fixture (fresh engine, captured log,
// own app folder, empty settings and injection registry) plus the frame driver, a root canvas
// to build under, and on request the resources service (with "coin", "spin" and "hint"
// configured) and the ads service over a stub network wrapper.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "frame/Updater.h"
#include "services/ads/AdsService.h"
#include "services/ResourcesService.h"
#include "services/ServiceTestSupport.h"

namespace testing_support {

// An ad network wrapper under the test's control: what is available, and the callbacks of the
// rewarded ads it was asked to show, so a test can finish or abandon each ad.
class StubAdWrapper : public morvik::AdWrapper {
    ENGINE_COMPONENT(StubAdWrapper)

    bool rewardAvailable = false;
    bool interstitialAvailable = false;
    bool hasNetwork = true;  // false: a wrapper switched off at build time
    int interstitialsShown = 0;
    std::vector<std::pair<engine::Action<>, engine::Action<>>> rewards;

    void Init() override {}
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    void ShowInterstitial() override { ++interstitialsShown; }
    bool IsRewardAvailable() override { return rewardAvailable; }
    void ShowReward(engine::Action<> complete, engine::Action<> fail) override {
        rewards.emplace_back(std::move(complete), std::move(fail));
    }
    bool IsBannerAvailable() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float GetBannerHeight() override { return 0; }
    void CheckAvailableAd() override {}
    bool HasNetwork() const override { return hasNetwork; }

    // Finishes the oldest rewarded ad not yet finished: the player earned it or not.
    void FinishReward(bool earned) {
        auto [complete, fail] = rewards.front();
        rewards.erase(rewards.begin());
        if (earned && complete) complete();
        if (!earned && fail) fail();
    }
};

class MenusTest : public ServiceTest {
protected:
    MenusTest() {
        Make("Updater")->AddComponent<morvik::Updater>();
        canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Starts the resources service; `coins` is the starting balance of "coin".
    morvik::ResourcesService* StartResources(double coins = 0) {
        auto config = std::make_shared<morvik::ResourcesConfig>();
        config->ResourcesDouble = {
            {"coin", coinSprite, coins}, {"spin", spinSprite, 0}, {"hint", hintSprite, 0}};
        resources = MakeService<morvik::ResourcesService>(
            "ResourcesService", [&](morvik::ResourcesService& s) { s._resourcesConfig = config; });
        StartService(resources);
        return resources;
    }

    // Starts the ads service over one stub wrapper.
    StubAdWrapper* StartAds() {
        engine::GameObject* object = Make("AdsService");
        object->DontDestroyOnLoad();
        adWrapper = object->AddComponent<StubAdWrapper>();
        ads = object->AddConfigured<morvik::AdsService>(
            [&](morvik::AdsService& s) { s._wrappers = {adWrapper}; });
        StartService(ads);
        return adWrapper;
    }

    morvik::SpriteRef coinSprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"icons/coin.svg", {64, 64}});
    morvik::SpriteRef spinSprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"icons/spin.svg", {64, 64}});
    morvik::SpriteRef hintSprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"icons/hint.svg", {64, 64}});
    engine::GameObject* canvas = nullptr;
    morvik::ResourcesService* resources = nullptr;
    morvik::AdsService* ads = nullptr;
    StubAdWrapper* adWrapper = nullptr;
};

}  // namespace testing_support
