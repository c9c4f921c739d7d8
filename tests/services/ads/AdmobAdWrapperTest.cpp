/*
 * Drives AdmobAdWrapper, mostly through AdsService, on stepped game time and checks when an
 * interstitial may come, which callback a rewarded show runs, how banners appear and what the
 * network is asked for. Tests edit the fixture's shared config first and then call Start, which
 * hands it to a new wrapper and begins the start delay. The pacing and configuration tests run in
 * both builds. MV_ADS picks the rest: without it one test checks that the wrapper stays inert,
 * with it a second fixture puts a fake ad network in place before Start. Loops over cases destroy
 * the wrapper at the end of each round, so that the next Start begins afresh.
 */
#include "services/ads/AdmobAdWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/ads/AdsFakeNetwork.h"
#include "engine/ads/AdsReachability.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "frame/Updater.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

constexpr float FRAME = 0.5f;  // exact in binary, so waits end on known frames

class AdmobAdWrapperTest : public testing_support::ServiceTest {
protected:
    // Reachability is forced on so that the service's check never depends on the machine's own
    // network. The Updater has to exist before Start, because without it the service logs an error
    // and checks only once.
    AdmobAdWrapperTest() {
        engine::Reachability::SetMode(engine::InternetMode::ForcedOn);
        Make("AppStartService")->AddComponent<Updater>();
        // The timelines below are worked out from these two numbers: the first wait ends at 30,
        // and a show at time t starts one that ends at t + 60.
        config->StartDelaySeconds = 30;
        config->DelayBetweenAdsSeconds = 60;
        config->RewardAdsIsRestartDelay = true;
        // Each id is different, so an id taken from the wrong platform or format shows up by name,
        // as in the banner test that expects "banner-unit".
        config->_android = {"app", "banner-unit", "interstitial-unit", "reward-unit"};
        config->_ios = {"ios-app", "ios-banner", "ios-interstitial", "ios-reward"};
    }
    // The facade over one Admob wrapper, started at game time 0.
    AdsService* Start() {
        wrapper = Make("AdmobAdWrapper")->AddConfigured<AdmobAdWrapper>([&](AdmobAdWrapper& w) {
            w._config = config;
        });
        // The wrapper joins the list before StartService, since starting the service is what calls
        // Init on its wrappers and then runs the first check.
        AdsService* service = MakeService<AdsService>(
            "AdsService", [&](AdsService& s) { s._wrappers.emplace_back(wrapper); });
        StartService(service);
        return service;
    }
    // Steps frames until game time reaches `seconds` since the start.
    void RunUntil(double seconds) {
        while (engine::Time::GameTime() + 1e-9 < seconds) Frames(1, FRAME);
    }

    // Read when Start runs, so a test changes it, or resets it to null, before that call.
    std::shared_ptr<AdmobAdsConfig> config = std::make_shared<AdmobAdsConfig>();
    // Set by Start and gone with its game object, so it must not be used after DestroyImmediate
    // until the next Start.
    AdmobAdWrapper* wrapper = nullptr;
};

TEST_F(AdmobAdWrapperTest, TheStartDelayHoldsInterstitialsBackAndIsLogged) {
    struct Case {
        int startDelay;
        std::vector<std::pair<double, bool>> timeline;  // (game time, wait over)
    };
    // With frames of 0.5 s, 29.5 is the last frame of a 30 s wait and 30 the first after it. A
    // delay of zero or below means no wait at all, so it is over at time 0.
    const Case cases[] = {
        {30, {{0, false}, {10, false}, {29.5, false}, {30, true}, {31, true}}},
        {0, {{0, true}, {5, true}}},
        {-3, {{0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDelay);
        config->StartDelaySeconds = c.startDelay;
        // Drops the lines of earlier cases, so the one found below comes from this Start.
        log.Clear();
        Start();
        // The line reads the flag as it was set, before any wait ends.
        EXPECT_TRUE(log.Contains(
            engine::Format("InterstitialAvailableDelay False     with delay = {0}", c.startDelay)));
        // RunUntil takes game time since the engine began, and the clock runs on from case to
        // case. If the first case runs from 0 to 31, the next one starts at 31 and its entry at 5
        // is read at 36.
        double start = engine::Time::GameTime();
        for (auto [at, over] : c.timeline) {
            RunUntil(start + at);
            EXPECT_EQ(wrapper->IsInterstitialDelayOver(), over) << "at " << at;
        }
        // The service of this case stays behind; it skips a destroyed wrapper, so it doesn't
        // disturb the next one.
        engine::GameObject::DestroyImmediate(wrapper->Owner());
    }
}

// The pacing is the wrapper's own, so it holds in every build, with or without an ad loaded:
// an interstitial starts the wait between ads, a rewarded ad restarts it when so configured, and
// the most recent wait wins.
TEST_F(AdmobAdWrapperTest, ShowsRestartTheWaitBetweenInterstitials) {
    struct Case {
        const char* name;
        bool restartOnReward;
        std::vector<std::pair<double, char>> shows;  // (game time, 'i'nterstitial or 'r'eward)
        std::vector<std::pair<double, bool>> timeline;  // (game time, wait over)
    };
    // An interstitial at 31 waits until 31 + 60 = 91, so 90.5 is still too early. In the last case
    // a reward at 50 replaces that wait with one ending at 50 + 60 = 110, which is why 91 is
    // expected to be false.
    const Case cases[] = {
        {"an interstitial", true, {{31, 'i'}}, {{31, false}, {90.5, false}, {91, true}}},
        {"a reward restarts", true, {{40, 'r'}}, {{40, false}, {99.5, false}, {100, true}}},
        {"a reward without restart", false, {{40, 'r'}}, {{40, true}}},
        {"the latest wait wins",
         true,
         {{31, 'i'}, {50, 'r'}},
         {{91, false}, {109.5, false}, {110, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->RewardAdsIsRestartDelay = c.restartOnReward;
        double start = engine::Time::GameTime();
        AdsService* service = Start();
        // Lets the start delay run out first, so that a false further down can come only from a
        // show.
        RunUntil(start + 30);
        ASSERT_TRUE(wrapper->IsInterstitialDelayOver());
        size_t next = 0;
        for (auto [at, over] : c.timeline) {
            // Makes the shows due by this reading, each at its own time, before the clock goes on
            // to `at`. As `next` outlives the inner loop, no show is made twice: with shows at 31
            // and 50 and a first reading at 91, both are made before it, and the later readings
            // add none.
            for (; next < c.shows.size() && c.shows[next].first <= at; ++next) {
                RunUntil(start + c.shows[next].first);
                if (c.shows[next].second == 'i') {
                    // Called on the wrapper and not through the service, which passes a show on
                    // only when the wrapper reports an ad, and no network is installed here.
                    wrapper->ShowInterstitial();
                } else {
                    wrapper->ShowReward({}, {});
                }
            }
            RunUntil(start + at);
            EXPECT_EQ(wrapper->IsInterstitialDelayOver(), over) << "at " << at;
        }
        engine::GameObject::DestroyImmediate(wrapper->Owner());
        // This also takes the service's pending check off the Updater, so it can't run during the
        // next case.
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

TEST_F(AdmobAdWrapperTest, WithoutConfigurationTheWrapperSaysSoAndHasNoAds) {
    config = nullptr;
    AdsService* service = Start();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "AdmobAdWrapper.Init: _config is null"));
    int calls = 0;
    // The two callbacks add different amounts, so the sum tells them apart: 10 is one fail and no
    // complete, 11 would be both, 20 a fail run twice.
    wrapper->ShowReward([&] { ++calls; }, [&] { calls += 10; });
    EXPECT_EQ(calls, 10);  // not shown: the fail path
    EXPECT_FALSE(service->IsRewardAvailable());
    EXPECT_EQ(service->GetBannerHeight(), 0.0f);
}

TEST_F(AdmobAdWrapperTest, ConfigurationComesFromTheAdsAsset) {
    engine::Resources::SetAssetsPath("");
    // Reads the real asset, so changing either delay in config/ads.json means changing the numbers
    // here too.
    auto loaded = AdmobAdsConfig::FromResource("config/ads.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->StartDelaySeconds, 30);
    EXPECT_EQ(loaded->DelayBetweenAdsSeconds, 60);
    EXPECT_FALSE(loaded->Android().InterstitialId.empty());
    EXPECT_FALSE(loaded->Ids().RewardId.empty());
    EXPECT_NE(loaded->Android().BannerId, loaded->IOS().BannerId);
    // A missing file yields an empty result and a log line, which leaves the caller to deal with
    // having no configuration.
    EXPECT_FALSE(AdmobAdsConfig::FromResource("config/none.json"));
    EXPECT_TRUE(log.Contains("Not find resource file = config/none.json"));
}

#ifndef MV_ADS

TEST_F(AdmobAdWrapperTest, WithoutMvAdsTheWrapperIsInertEvenOverAWorkingNetwork) {
    // A network that answers without delay would have ads ready early on, so zero requests below
    // can only mean that the wrapper never asked.
    engine::FakeAdSettings instant;
    instant.LoadLatencySeconds = 0;
    auto fake = std::make_unique<engine::FakeAdNetwork>(instant);
    // SetNetwork takes ownership, so the plain pointer is taken before the move to read the
    // counters afterwards.
    engine::FakeAdNetwork* network = fake.get();
    engine::MobileAds::SetNetwork(std::move(fake));
    config->StartDelaySeconds = 0;
    config->ShowBannerOnStart = true;
    AdsService* service = Start();
    auto errors = log.Messages(engine::LogLevel::Error);
    // Start runs Init and a first check, yet the hint must appear once, not once for each.
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "Added Scripting Define Symbol 'MV_ADS' for enabled Admob."),
              1);
    // Long enough for several of the service's five-second checks, which must not cause a request
    // either.
    RunUntil(20);
    int calls = 0;
    EXPECT_FALSE(service->IsRewardAvailable());
    EXPECT_FALSE(service->IsInterstitialAvailable());
    // The service finds no wrapper with a reward and runs neither callback, so both may count into
    // the same variable.
    service->ShowReward([&] { ++calls; }, [&] { ++calls; });
    service->TryShowInterstitial();
    service->ShowBanner();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(service->GetBannerHeight(), 0.0f);
    EXPECT_EQ(network->RequestCounts().InterstitialLoads + network->RequestCounts().RewardedLoads +
                  network->RequestCounts().BannerLoads,
              0);
    EXPECT_FALSE(network->IsInitialized());
}

#else

// Install has to come before Start, because Start initialises the network that is set at that
// moment and sends it the first requests.
class AdmobWithNetworkTest : public AdmobAdWrapperTest {
protected:
    // Every call puts in a new network whose counters begin at zero, so a loop can expect the same
    // counts in each case. `result` decides how its rewarded shows end.
    engine::FakeAdNetwork& Install(engine::FakeShowResult result = engine::FakeShowResult::Earned) {
        engine::FakeAdSettings settings;
        settings.LoadLatencySeconds = 0;
        settings.ShowResult = result;
        auto fake = std::make_unique<engine::FakeAdNetwork>(settings);
        network = fake.get();
        engine::MobileAds::SetNetwork(std::move(fake));
        return *network;
    }
    // Asks for an interstitial at game time `at`; whether one was shown (and then closed).
    bool InterstitialAt(AdsService* service, double at) {
        RunUntil(at);
        // TryShowInterstitial reports nothing back, so the network's own count of shows, before
        // and after, tells whether an ad came up.
        int before = network->RequestCounts().InterstitialShows;
        service->TryShowInterstitial();
        bool shown = network->RequestCounts().InterstitialShows > before;
        // Done whether or not an ad came up, so that none stays open into the next request.
        network->CloseFullScreenAd();
        return shown;
    }

    // Owned by MobileAds and null until Install runs. Tests that set a network by themselves leave
    // it null and can't use InterstitialAt.
    engine::FakeAdNetwork* network = nullptr;
};

TEST_F(AdmobWithNetworkTest, InterstitialPacingFollowsTheStartDelayAndTheDelayBetweenAds) {
    struct Case {
        const char* name;
        bool restartOnReward;
        std::optional<double> rewardAt;
        std::vector<std::pair<double, bool>> requests;  // (game time, shown)
    };
    // The request at 10 falls within the start delay. The ad at 31 blocks further ones until 91,
    // so 80 is refused and 92 shown. A reward at 50 moves that end to 110 when restarting is on,
    // so 92 and 109.5 are refused; with it off, 92 passes again.
    const Case cases[] = {
        {"no reward", true, std::nullopt, {{10, false}, {31, true}, {80, false}, {92, true}}},
        {"a reward restarts the wait",
         true,
         50,
         {{10, false}, {31, true}, {92, false}, {109.5, false}, {110, true}}},
        {"a reward without restart", false, 50, {{31, true}, {80, false}, {92, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install();
        config->RewardAdsIsRestartDelay = c.restartOnReward;
        double start = engine::Time::GameTime();
        AdsService* service = Start();
        for (auto [at, shown] : c.requests) {
            // Puts the reward before the first request later than it, and only once. With a reward
            // at 50, the requests at 10 and 31 come too early; at 92 the clock still stands at 31,
            // so the reward is shown at 50; by 109.5 the clock is past 50 and the block is
            // skipped.
            if (c.rewardAt && *c.rewardAt < at && engine::Time::GameTime() < start + *c.rewardAt) {
                RunUntil(start + *c.rewardAt);
                // Without an ad the service would drop the show and no wait would restart, so the
                // case stops here instead of failing later for an unclear reason.
                ASSERT_TRUE(service->IsRewardAvailable());
                service->ShowReward({}, {});
                network->CloseFullScreenAd();
            }
            EXPECT_EQ(InterstitialAt(service, start + at), shown) << "at " << at;
        }
        engine::GameObject::DestroyImmediate(wrapper->Owner());
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

TEST_F(AdmobWithNetworkTest, RewardedShowCallsExactlyOneCallbackByItsOutcome) {
    struct Case {
        engine::FakeShowResult result;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {engine::FakeShowResult::Earned, {"complete"}},
        {engine::FakeShowResult::Skipped, {"fail"}},
        {engine::FakeShowResult::Fails, {"fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        Install(c.result);
        AdsService* service = Start();
        Frames(1, FRAME);
        ASSERT_TRUE(service->IsRewardAvailable());
        std::vector<std::string> calls;
        service->ShowReward([&] { calls.push_back("complete"); }, [&] { calls.push_back("fail"); });
        network->CloseFullScreenAd();
        // Comparing the whole list also catches a callback that runs twice or both running.
        EXPECT_EQ(calls, c.calls);
        // The next rewarded ad is already on its way.
        Frames(1, FRAME);
        EXPECT_TRUE(service->IsRewardAvailable());
        // One load from Start and one after the show. Only 1 s has passed since Start, short of
        // the next check at 5 s, so the second load comes from the show itself.
        EXPECT_EQ(network->RequestCounts().RewardedLoads, 2);
        engine::GameObject::DestroyImmediate(wrapper->Owner());
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

TEST_F(AdmobWithNetworkTest, ARewardedShowWithNothingLoadedTakesTheFailPath) {
    engine::FakeAdSettings empty;
    // No request is ever filled, so loading ends without an ad however long the test waits.
    empty.FillRate = 0;
    empty.LoadLatencySeconds = 0;
    engine::MobileAds::SetNetwork(std::make_unique<engine::FakeAdNetwork>(empty));
    AdsService* service = Start();
    Frames(2, FRAME);
    EXPECT_FALSE(service->IsRewardAvailable());
    std::vector<std::string> calls;
    // Asks the wrapper directly, since the service would call neither callback when nothing is
    // available.
    wrapper->ShowReward([&] { calls.push_back("complete"); }, [&] { calls.push_back("fail"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"fail"}));
}

TEST_F(AdmobWithNetworkTest, BannerShowsOnLoadWhenAskedToAtStartAndWhereConfigured) {
    struct Case {
        bool showOnStart;
        BannerPosition position;
    };
    const Case cases[] = {{true, BannerPosition::Top}, {false, BannerPosition::Bottom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showOnStart);
        Install();
        config->ShowBannerOnStart = c.showOnStart;
        config->BannerPosition = c.position;
        AdsService* service = Start();
        Frames(1, FRAME);
        // A loaded banner counts as available even while it is hidden, so this holds in both
        // cases.
        EXPECT_TRUE(wrapper->IsBannerAvailable());
        EXPECT_EQ(wrapper->GetBannerHeight(), 135.0f);  // 1080 pixels wide
        EXPECT_EQ(network->VisibleBanners().size(), c.showOnStart ? 1u : 0u);
        service->ShowBanner();
        // In the first case the banner is already up, and showing it again must still leave
        // exactly one.
        EXPECT_EQ(network->VisibleBanners(), (std::vector<std::string>{"banner-unit"}));
        EXPECT_EQ(service->GetBannerHeight(), 135.0f);
        auto* strip = engine.Scenes().KeepScene().Find("FakeAdBanner/Strip");
        ASSERT_NE(strip, nullptr);
        // Anchors run from 0 at the bottom of the parent to 1 at its top.
        EXPECT_EQ(strip->Rect().anchorMin.y, c.position == BannerPosition::Top ? 1.0f : 0.0f);
        service->HideBanner();
        EXPECT_TRUE(network->VisibleBanners().empty());
        engine::GameObject::DestroyImmediate(wrapper->Owner());
        engine::GameObject::DestroyImmediate(service->Owner());
        Frames(1, FRAME);
    }
}

TEST_F(AdmobWithNetworkTest, ChecksRequestOnlyTheFormatsNotLoadedAndRegisterTestMode) {
    config->IsTest = true;
    config->TestDevices = {"device-a"};
    engine::FakeAdNetwork& fake = Install();
    Start();
    EXPECT_TRUE(fake.IsInitialized());
    EXPECT_TRUE(fake.GetRequestConfiguration().TestMode);
    EXPECT_EQ(fake.GetRequestConfiguration().TestDeviceIds, (std::vector<std::string>{"device-a"}));
    Frames(1, FRAME);
    // The checks at 5 and 10 fall within this time, and neither may ask again for a format that is
    // already loaded.
    RunUntil(12);  // two more checks, everything already loaded
    EXPECT_EQ(fake.RequestCounts().BannerLoads, 1);
    EXPECT_EQ(fake.RequestCounts().InterstitialLoads, 1);
    EXPECT_EQ(fake.RequestCounts().RewardedLoads, 1);
}

TEST_F(AdmobWithNetworkTest, OverTheNoNetworkEveryLoadFailsAndEachReasonIsLoggedOnce) {
    AdsService* service = Start();
    // One check at the start and six more at 5, 10, 15, 20, 25 and 30. Each finds nothing loaded,
    // yet every format may warn only once.
    RunUntil(31);  // seven checks
    EXPECT_FALSE(service->IsRewardAvailable());
    EXPECT_FALSE(service->IsInterstitialAvailable());
    auto warnings = log.Messages(engine::LogLevel::Warning);
    for (const char* format :
         {"AdmobBannerWrapper", "AdmobInterstitialWrapper", "AdmobRewardWrapper"}) {
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                             std::string(format) + ": load failed: No ad network in this build"),
                  1)
            << format;
    }
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, "MV_ADS"));
}

TEST_F(AdmobWithNetworkTest, AWrapperGoneBeforeItsLoadCompletesIsNotCalledBack) {
    engine::FakeAdSettings slow;
    slow.LoadLatencySeconds = 2;
    engine::MobileAds::SetNetwork(std::make_unique<engine::FakeAdNetwork>(slow));
    AdsService* service = Start();
    // The loads need 2 s and are still under way here. Running to 3 takes the clock past their
    // end, when a callback would reach a wrapper that no longer exists.
    engine::GameObject::DestroyImmediate(wrapper->Owner());
    RunUntil(3);
    EXPECT_FALSE(service->IsRewardAvailable());
}

#endif

}  // namespace
}  // namespace morvik
