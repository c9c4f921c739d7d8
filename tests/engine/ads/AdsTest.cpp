#include "engine/ads/Ads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ads/AdsFakeNetwork.h"
#include "engine/ads/AdsReachability.h"
#include "engine/ads/AdsSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Each test's engine starts with no network and the platform's internet answer.
class AdsTest : public testing::Test {
protected:
    // The asset test points this path at a temporary directory that is a local of its body, so the
    // path must not be carried into later tests.
    void TearDown() override { Resources::SetAssetsPath(""); }
    Engine engine;
    // Declared after the engine, so it is built after it and destroyed before it.
    LogCapture log;
};

TEST_F(AdsTest, WithoutANetworkEveryLoadFailsAtOnceWithTheNoNetworkText) {
    AdNetwork& network = MobileAds::Network();
    EXPECT_EQ(network.Name(), "none");
    bool initialised = false;
    MobileAds::Initialize([&] { initialised = true; });
    EXPECT_TRUE(initialised);

    std::vector<std::string> errors;
    network.LoadInterstitial("unit", AdRequest{},
                             [&](InterstitialAdRef ad, std::optional<AdError> e) {
                                 EXPECT_EQ(ad, nullptr);
                                 errors.push_back(e ? e->Message : "(no error)");
                             });
    network.LoadRewarded("unit", AdRequest{}, [&](RewardedAdRef ad, std::optional<AdError> e) {
        EXPECT_EQ(ad, nullptr);
        errors.push_back(e ? e->Message : "(no error)");
    });
    auto banner =
        network.CreateBannerView("unit", network.AdaptiveBannerSize(1080), AdPosition::Top);
    banner->OnBannerAdLoaded += [&] { errors.push_back("banner loaded"); };
    // A banner reports failure through this event, not through a load callback. The handlers are
    // attached before LoadAd because the failure is raised inside that call.
    banner->OnBannerAdLoadFailed += [&](const AdError& e) { errors.push_back(e.Message); };
    banner->LoadAd(AdRequest{});
    banner->Show();
    EXPECT_EQ(banner->GetHeightInPixels(), 0.0f);
    const std::string text = "No ad network in this build";
    // Exactly three equal entries show that the interstitial, the rewarded ad and the banner each
    // failed once, and that the banner never reported a load.
    EXPECT_EQ(errors, (std::vector<std::string>{text, text, text}));
}

TEST_F(AdsTest, RequestConfigurationIsKeptByTheNetworkInUse) {
    MobileAds::SetRequestConfiguration({true, {"device-1", "device-2"}});
    EXPECT_TRUE(MobileAds::Network().GetRequestConfiguration().TestMode);
    EXPECT_EQ(MobileAds::Network().GetRequestConfiguration().TestDeviceIds.size(), 2u);
}

TEST_F(AdsTest, AdaptiveBannerIsTheFullWidthAndAnEighthOfItWithinLimits) {
    NoAdNetwork network;
    // Each case is the width asked for, then the expected width and height. The height is an
    // eighth of the width, held between 50 and 150: 1080 gives 135, 320 gives 40 raised to 50, and
    // 2400 gives 300 cut to 150. A negative width counts as 0.
    const std::tuple<int, int, int> cases[] = {
        {1080, 1080, 135}, {320, 320, 50}, {2400, 2400, 150}, {0, 0, 50}, {-5, 0, 50},
    };
    for (auto [width, expectedWidth, expectedHeight] : cases) {
        AdSize size = network.AdaptiveBannerSize(width);
        EXPECT_EQ(size.Width, expectedWidth) << width;
        EXPECT_EQ(size.Height, expectedHeight) << width;
    }
}

TEST_F(AdsTest, ForcedInternetModesOverrideThePlatformsProbe) {
    Reachability::SetMode(InternetMode::ForcedOff);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetMode(InternetMode::ForcedOn);
    EXPECT_TRUE(Reachability::IsReachable());

    // The platform's answer is the record's probe, and none means no network.
    {
        testing_support::PlatformSwap carrier([](PlatformServices& p) {
            p.reachability = [] { return NetworkReachability::ReachableViaCarrierDataNetwork; };
        });
        EXPECT_TRUE(Reachability::IsReachable());
        Reachability::SetMode(InternetMode::Platform);
        EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    {
        testing_support::PlatformSwap none([](PlatformServices& p) { p.reachability = nullptr; });
        EXPECT_FALSE(Reachability::IsReachable());
    }
    Reachability::SetMode(InternetMode::ForcedOff);
    testing_support::PlatformSwap lan([](PlatformServices& p) {
        p.reachability = [] { return NetworkReachability::ReachableViaLocalAreaNetwork; };
    });
    EXPECT_FALSE(Reachability::IsReachable());

    const std::pair<const char*, std::optional<InternetMode>> names[] = {
        {"platform", InternetMode::Platform},
        {"off", InternetMode::ForcedOff},
        {"on", InternetMode::ForcedOn},
        {"Off", std::nullopt},
        {"", std::nullopt},
    };
    for (auto [name, mode] : names) EXPECT_EQ(Reachability::ModeFromName(name), mode) << name;
}

TEST_F(AdsTest, SettingsInstallTheNamedNetworkOrChangeNothing) {
    AdNetworkSettings fake;
    fake.Backend = "fake";
    fake.Internet = "off";
    fake.FillRate = 0.25f;
    fake.LoadLatencySeconds = 2;
    fake.ShowResult = "skipped";
    ASSERT_TRUE(AdNetworkSetup::Apply(fake));
    // The cast gives null for another kind of network. The pointer is kept so that the refused
    // cases can check that this same object stays installed.
    auto* installed = dynamic_cast<FakeAdNetwork*>(&MobileAds::Network());
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->Settings().FillRate, 0.25f);
    EXPECT_EQ(installed->Settings().LoadLatencySeconds, 2.0f);
    EXPECT_EQ(installed->Settings().ShowResult, FakeShowResult::Skipped);
    EXPECT_EQ(Reachability::Mode(), InternetMode::ForcedOff);

    struct Case {
        const char* name;
        AdNetworkSettings settings;
        const char* error;
    };
    // Starts from default settings, so each case changes only what it needs to be refused. The
    // last one also selects the fake backend, because the show result is one of that network's
    // settings.
    auto with = [](auto change) {
        AdNetworkSettings s;
        change(s);
        return s;
    };
    const Case refused[] = {
        {"backend", with([](AdNetworkSettings& s) { s.Backend = "admob"; }),
         "unknown ad network 'admob'"},
        {"internet", with([](AdNetworkSettings& s) { s.Internet = "maybe"; }),
         "unknown internet mode 'maybe'"},
        {"show result", with([](AdNetworkSettings& s) {
             s.Backend = "fake";
             s.ShowResult = "sometimes";
         }),
         "unknown show result 'sometimes'"},
    };
    // All names must be checked before anything is changed. The bad backend comes with the default
    // internet mode, which would turn ForcedOff into Platform if applied early; the bad internet
    // mode comes with the default backend, which would replace the fake network.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AdNetworkSetup::Apply(c.settings));
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        EXPECT_EQ(&MobileAds::Network(), installed);
        EXPECT_EQ(Reachability::Mode(), InternetMode::ForcedOff);
    }

    // Default settings are valid and undo the earlier ones: no ad network, and the platform's own
    // internet answer.
    ASSERT_TRUE(AdNetworkSetup::Apply(AdNetworkSettings{}));
    EXPECT_EQ(MobileAds::Network().Name(), "none");
    EXPECT_EQ(Reachability::Mode(), InternetMode::Platform);
}

// A platform with its own ads SDK serves every engine that chose none; an engine's own choice
// (the fake network from the settings) comes first and ends with that engine.
TEST_F(AdsTest, ThePlatformsNetworkServesUntilTheEngineChoosesOne) {
    FakeAdNetwork platformNetwork;
    testing_support::PlatformSwap platform(
        [&platformNetwork](PlatformServices& p) { p.adNetwork = &platformNetwork; });
    EXPECT_EQ(&MobileAds::Network(), &platformNetwork);
    MobileAds::SetNetwork(std::make_unique<NoAdNetwork>());
    EXPECT_EQ(MobileAds::Network().Name(), "none");
    {
        Engine second;
        EXPECT_EQ(&MobileAds::Network(), &platformNetwork);
    }
    MobileAds::SetNetwork(nullptr);
    EXPECT_EQ(&MobileAds::Network(), &platformNetwork);
}

TEST_F(AdsTest, SettingsAreReadFromTheNetworkMemberOfTheAsset) {
    testing_support::TempDir assets;
    Resources::SetAssetsPath(assets.String());
    std::filesystem::create_directories(assets.Path() / "config");
    auto write = [&](const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before anything reads it. Opening it truncates the file, so each call replaces the
        // previous text.
        std::ofstream(assets.Path() / "config/ads.json") << text;
    };

    // The Admob member beside Network does not get in the way, and the latency is left out to test
    // its default.
    write(R"({"Admob":{},"Network":{"Backend":"fake","Internet":"on","FillRate":0.5}})");
    ASSERT_TRUE(AdNetworkSetup::ApplyFromResource("config/ads.json"));
    auto* fake = dynamic_cast<FakeAdNetwork*>(&MobileAds::Network());
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->Settings().FillRate, 0.5f);
    EXPECT_EQ(fake->Settings().LoadLatencySeconds, 0.5f);  // a missing member keeps its default
    EXPECT_EQ(Reachability::Mode(), InternetMode::ForcedOn);

    const std::pair<const char*, std::string> broken[] = {
        {"no Network member", R"({"Admob":{}})"},
        {"not JSON", "{"},
        {"a member of the wrong kind", R"({"Network":{"FillRate":"high"}})"},
    };
    for (const auto& [name, text] : broken) {
        SCOPED_TRACE(name);
        write(text);
        // Without this, an error logged for the previous case would satisfy the check for this
        // one.
        log.Clear();
        EXPECT_FALSE(AdNetworkSetup::ApplyFromResource("config/ads.json"));
        EXPECT_FALSE(log.Messages(LogLevel::Error).empty());
        // The network from the valid file must survive each broken one, including the file that
        // parses but holds a wrong type.
        EXPECT_EQ(&MobileAds::Network(), fake);
    }
    EXPECT_FALSE(AdNetworkSetup::ApplyFromResource("config/missing.json"));
    // The error has to name the path that was asked for, which also tells it apart from the errors
    // about ads.json.
    EXPECT_TRUE(log.Has(LogLevel::Error, "config/missing.json"));
}

}  // namespace
}  // namespace engine
