/*
 * Checks two wrappers that never have an ad to offer, calling them directly without a service. The
 * portal wrapper logs one error in Init and then stays silent, running no callback. The other one
 * logs a message for each call and sends a rewarded show to its fail callback.
 */
#include "services/ads/OtherAdWrappers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

class OtherAdWrappersTest : public testing_support::ServiceTest {};

TEST_F(OtherAdWrappersTest, ThePortalWrapperSaysItIsSwitchedOffAndNeverHasAnAd) {
    auto* wrapper = Make("Crazy")->AddComponent<CrazyGamesAdWrapper>();
    wrapper->Init();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"Need added define MV_CRAZY_ADS"}));
    int calls = 0;
    // Both callbacks raise the same counter, as neither may run.
    wrapper->ShowReward([&] { ++calls; }, [&] { ++calls; });
    wrapper->CheckAvailableAd();
    EXPECT_FALSE(wrapper->IsInterstitialAvailable());
    EXPECT_FALSE(wrapper->IsRewardAvailable());
    EXPECT_FALSE(wrapper->IsBannerAvailable());
    EXPECT_EQ(wrapper->GetBannerHeight(), 0.0f);
    EXPECT_EQ(calls, 0);
    // The calls since Init have added no error to the first one.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

TEST_F(OtherAdWrappersTest, TheUnwrittenWrapperNamesEveryCallAndReportsNothingAvailable) {
    // The game id is given while the wrapper is set up, since its messages quote it.
    auto* wrapper = Make("Vexa")->AddConfigured<VexaAdWrapper>(
        [](VexaAdWrapper& w) { w._androidGameId = "android-game"; });
    wrapper->Init();
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    // Each call is wrapped to return a bool, so one loop can test them all. Those without a result
    // return false through the comma operator, and the height counts as false when it is 0.
    const std::pair<const char*, std::function<bool()>> calls[] = {
        {"IsInterstitialAvailable", [&] { return wrapper->IsInterstitialAvailable(); }},
        {"IsRewardAvailable", [&] { return wrapper->IsRewardAvailable(); }},
        {"IsBannerAvailable", [&] { return wrapper->IsBannerAvailable(); }},
        {"GetBannerHeight", [&] { return wrapper->GetBannerHeight() != 0; }},
        {"ShowInterstitial", [&] { return wrapper->ShowInterstitial(), false; }},
        {"ShowBanner", [&] { return wrapper->ShowBanner(), false; }},
        {"HideBanner", [&] { return wrapper->HideBanner(), false; }},
        {"CheckAvailableAd", [&] { return wrapper->CheckAvailableAd(), false; }},
    };
    for (const auto& [name, call] : calls) {
        // Cleared for each call, so the message found must come from this one.
        log.Clear();
        EXPECT_FALSE(call()) << name;
        EXPECT_TRUE(log.Contains(
            engine::Format("VexaAdWrapper.{0}: not implemented (game id 'android-game')", name)))
            << name;
    }
    std::vector<std::string> outcome;
    // Kept out of the table because its callbacks have to be checked as well.
    wrapper->ShowReward([&] { outcome.push_back("complete"); }, [&] { outcome.push_back("fail"); });
    EXPECT_EQ(outcome, (std::vector<std::string>{"fail"}));
}

}  // namespace
}  // namespace morvik
