/*
 * Runs a simulated ad network through loading, showing and closing ads, and checks both the
 * callbacks and the scene objects it makes. A test builds a network from settings, asks for an ad,
 * and steps frames until the result arrives; the handle passed to the callback is then shown and
 * closed. The fixture owns the network, so a test can replace or destroy it while ad handles are
 * still held. Overlay and banner objects are looked up by name in the engine's keep scene, which
 * is how a test sees what is on screen.
 */
#include "engine/ads/AdsFakeNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class FakeAdNetworkTest : public testing_support::EngineTest {
protected:
    // The new network is built before the assignment destroys the previous one, so the two exist
    // together for a moment. A reference from an earlier call dangles afterwards, which is why the
    // looping tests fetch a new one each time round.
    FakeAdNetwork& Network(FakeAdSettings settings) {
        _network = std::make_unique<FakeAdNetwork>(settings);
        return *_network;
    }
    // Zero latency still does not mean a result inside the load call: the tests step one frame
    // before they look for it.
    static FakeAdSettings Instant(FakeShowResult result = FakeShowResult::Earned) {
        FakeAdSettings s;
        s.LoadLatencySeconds = 0;
        s.ShowResult = result;
        return s;
    }
    // Loads one ad of the kind and steps until it arrives.
    InterstitialAdRef LoadInterstitial(FakeAdNetwork& network) {
        InterstitialAdRef loaded;
        network.LoadInterstitial(
            "inter", AdRequest{},
            [&](InterstitialAdRef ad, std::optional<AdError>) { loaded = ad; });
        // The callback writes to a local by reference, so the result has to arrive within this one
        // frame. Use these helpers only with a network whose latency a single frame covers.
        Frames(1);
        return loaded;
    }
    RewardedAdRef LoadRewarded(FakeAdNetwork& network) {
        RewardedAdRef loaded;
        network.LoadRewarded("reward", AdRequest{},
                             [&](RewardedAdRef ad, std::optional<AdError>) { loaded = ad; });
        Frames(1);
        return loaded;
    }
    // Gives null when there is no overlay, which the tests use to prove that it has gone.
    GameObject* Overlay() { return engine.Scenes().KeepScene().Find("FakeAdOverlay"); }

    std::unique_ptr<FakeAdNetwork> _network;
};

TEST_F(FakeAdNetworkTest, LoadResultArrivesOnceTheLatencyHasPassedInRealTime) {
    FakeAdSettings settings;
    settings.LoadLatencySeconds = 0.5f;
    FakeAdNetwork& network = Network(settings);
    Time::SetTimeScale(0);  // game time stopped: loads still complete
    int results = 0;
    InterstitialAdRef loaded;
    network.LoadInterstitial("inter", AdRequest{},
                             [&](InterstitialAdRef ad, std::optional<AdError> e) {
                                 ++results;
                                 loaded = ad;
                                 EXPECT_FALSE(e.has_value());
                             });
    // Two steps of 0.25 s add up to exactly the 0.5 s latency: nothing at 0.25, the result at 0.5,
    // so reaching the limit is enough.
    Frames(1, 0.25f);
    EXPECT_EQ(results, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(results, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->CanShowAd());
    // Another full second passes to show that a delivered result is not delivered again.
    Frames(4, 0.25f);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(network.RequestCounts().InterstitialLoads, 1);
}

TEST_F(FakeAdNetworkTest, FillRateDecidesHowManyLoadsBringAnAd) {
    // Each rate is paired with the lowest and highest accepted number of fills in 1000 loads. For
    // independent draws at 0.3 the mean is 300 and the standard deviation about 14.5, so 250 to
    // 350 leaves over three deviations on either side.
    const std::pair<float, std::pair<int, int>> cases[] = {
        {1.0f, {1000, 1000}},
        {0.0f, {0, 0}},
        {0.3f, {250, 350}},
    };
    for (auto [rate, bounds] : cases) {
        SCOPED_TRACE(rate);
        FakeAdSettings settings = Instant();
        settings.FillRate = rate;
        FakeAdNetwork& network = Network(settings);
        int filled = 0, failed = 0;
        for (int i = 0; i < 1000; ++i) {
            network.LoadRewarded("reward", AdRequest{},
                                 [&](RewardedAdRef ad, std::optional<AdError> e) {
                                     if (ad) {
                                         ++filled;
                                     } else {
                                         EXPECT_EQ(e->Message, "No fill");
                                         ++failed;
                                     }
                                 });
        }
        // One frame must deliver all 1000 results, because the counters they refer to end with
        // this pass of the loop.
        Frames(1);
        EXPECT_EQ(filled + failed, 1000);
        EXPECT_GE(filled, bounds.first);
        EXPECT_LE(filled, bounds.second);
    }
}

TEST_F(FakeAdNetworkTest, InterstitialShowsAnOverlayOnceUntilThePlayerClosesIt) {
    FakeAdNetwork& network = Network(Instant());
    network.SetRequestConfiguration({true, {}});
    InterstitialAdRef ad = LoadInterstitial(network);
    ASSERT_NE(ad, nullptr);
    int closed = 0;
    ASSERT_TRUE(ad->Show([&] { ++closed; }));
    EXPECT_FALSE(ad->CanShowAd());
    // The refused call must drop its callback as well; if it were kept, the click below would
    // bring closed to 2.
    EXPECT_FALSE(ad->Show([&] { ++closed; }));
    EXPECT_TRUE(network.IsShowingFullScreenAd());
    EXPECT_EQ(network.ShownUnitId(), "inter");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->Find("Shade/Title")->GetComponent<Text>()->text, "Iklan ujian");
    Frames(30);
    EXPECT_EQ(closed, 0);  // it waits for the player

    Button* close = Overlay()->Find("Shade/Close")->GetComponent<Button>();
    // The click ends the ad before it returns, so the callback count and the showing state are
    // checked without a frame between. The overlay object is looked for only after the next frame.
    ASSERT_TRUE(close->Click());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(network.IsShowingFullScreenAd());
    Frames(1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(network.RequestCounts().InterstitialShows, 1);
}

TEST_F(FakeAdNetworkTest, RewardedShowFollowsTheShowResult) {
    struct Case {
        FakeShowResult result;
        bool shows;
        std::vector<std::string> calls;
    };
    // The order of the calls matters: a reward is reported before the close. A failed show reports
    // neither and returns false.
    const Case cases[] = {
        {FakeShowResult::Earned, true, {"earned", "closed"}},
        {FakeShowResult::Skipped, true, {"closed"}},
        {FakeShowResult::Fails, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        FakeAdNetwork& network = Network(Instant(c.result));
        RewardedAdRef ad = LoadRewarded(network);
        ASSERT_NE(ad, nullptr);
        std::vector<std::string> calls;
        EXPECT_EQ(ad->Show([&] { calls.push_back("earned"); }, [&] { calls.push_back("closed"); }),
                  c.shows);
        EXPECT_TRUE(calls.empty());
        // In the failing case nothing is on screen here, and closing must then add no call.
        network.CloseFullScreenAd();
        EXPECT_EQ(calls, c.calls);
        // A failed show uses up the ad just as a successful one does.
        EXPECT_FALSE(ad->CanShowAd());
    }
}

TEST_F(FakeAdNetworkTest, OnlyOneFullScreenAdIsOnScreenAtATime) {
    FakeAdNetwork& network = Network(Instant());
    InterstitialAdRef first = LoadInterstitial(network);
    RewardedAdRef second = LoadRewarded(network);
    ASSERT_TRUE(first->Show({}));
    // Being refused because another ad is on screen does not use up this one, so the same handle
    // can be shown after the close.
    EXPECT_FALSE(second->Show({}, {}));
    network.CloseFullScreenAd();
    EXPECT_TRUE(second->Show({}, {}));
}

TEST_F(FakeAdNetworkTest, AutoCloseEndsTheShownAdAfterItsRealSeconds) {
    FakeAdSettings settings = Instant();
    settings.AutoCloseSeconds = 1;
    FakeAdNetwork& network = Network(settings);
    RewardedAdRef ad = LoadRewarded(network);
    std::vector<std::string> calls;
    ad->Show([&] { calls.push_back("earned"); }, [&] { calls.push_back("closed"); });
    // Three frames make 0.75 s, short of the 1 s limit; two more make 1.25 s, past it. Both
    // callbacks wait for the close.
    Frames(3, 0.25f);
    EXPECT_TRUE(calls.empty());
    Frames(2, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"earned", "closed"}));
}

TEST_F(FakeAdNetworkTest, BannerIsOnScreenWhileShownAndLoaded) {
    FakeAdNetwork& network = Network(Instant());
    auto banner =
        network.CreateBannerView("banner", network.AdaptiveBannerSize(1080), AdPosition::Top);
    std::vector<std::string> events;
    banner->OnBannerAdLoaded += [&] { events.push_back("loaded"); };
    banner->Show();  // asked before it has loaded
    EXPECT_EQ(banner->GetHeightInPixels(), 0.0f);
    banner->LoadAd(AdRequest{});
    banner->LoadAd(AdRequest{});  // ignored while loading
    EXPECT_TRUE(network.VisibleBanners().empty());
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    // Two LoadAd calls count as one load, since the second came while the first was pending.
    EXPECT_EQ(network.RequestCounts().BannerLoads, 1);
    // The adaptive size for a width of 1080 is 1080 / 8 = 135 high, and it is reported only once
    // the banner has loaded.
    EXPECT_EQ(banner->GetHeightInPixels(), 135.0f);
    EXPECT_EQ(network.VisibleBanners(), (std::vector<std::string>{"banner"}));
    GameObject* strip = engine.Scenes().KeepScene().Find("FakeAdBanner/Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Rect().anchorMin.y, 1.0f);  // at the top

    banner->Hide();
    EXPECT_TRUE(network.VisibleBanners().empty());
    // Shown again without a new load, so that Destroy acts on a visible banner.
    banner->Show();
    banner->Destroy();
    EXPECT_TRUE(network.VisibleBanners().empty());
    EXPECT_EQ(banner->GetHeightInPixels(), 0.0f);
    // A destroyed banner ignores further loads, so the event count stays at the one from before.
    banner->LoadAd(AdRequest{});
    Frames(1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(FakeAdNetworkTest, ViewsDestroyedBeforeTheirResultHearNothing) {
    FakeAdSettings settings;
    settings.LoadLatencySeconds = 1;
    FakeAdNetwork& network = Network(settings);
    auto banner = network.CreateBannerView("banner", {1080, 135}, AdPosition::Bottom);
    int events = 0;
    banner->OnBannerAdLoaded += [&] { ++events; };
    banner->LoadAd(AdRequest{});
    // Drops the test's handle with the result still a second away; the two one-second frames then
    // go well past that time.
    banner.reset();
    Frames(2, 1.0f);
    EXPECT_EQ(events, 0);
}

TEST_F(FakeAdNetworkTest, ANetworkGoneWithLoadsPendingCallsNothingAndLeavesNoObjects) {
    FakeAdNetwork& network = Network(Instant());
    InterstitialAdRef shown = LoadInterstitial(network);
    shown->Show({});
    int results = 0;
    network.LoadInterstitial("inter", AdRequest{},
                             [&](InterstitialAdRef, std::optional<AdError>) { ++results; });
    // At this point one ad is on screen and one load is pending. The network must drop the load's
    // callback and remove its overlay, while the ad handle outlives it and must still answer
    // CanShowAd.
    _network.reset();
    Frames(2);
    EXPECT_EQ(results, 0);
    EXPECT_FALSE(shown->CanShowAd());
    EXPECT_EQ(engine.Scenes().KeepScene().RootCount(), 0u);
}

}  // namespace
}  // namespace engine
