/*
 * Clicks hint buttons in a built scene and checks what each payment leaves behind: coins, owned
 * hints, uses left in the game, runs of the hint and reported failures. Build sets up the
 * resources, view and button, delivers the start data and only then initialises the button with
 * the game. Coin payments and owned hints settle within the click, while an ad settles later, when
 * its result arrives. Tests that need ads start them before Build, and those for hand-placed
 * buttons do the steps themselves because the order is what they examine.
 */
#include "game/HintButtonUniversal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/GameViewTestSupport.h"

#ifdef MV_ADS
#include "engine/ads/Ads.h"
#include "engine/ads/AdsFakeNetwork.h"
#include "engine/ads/AdsReachability.h"
#include "services/ads/AdmobAdWrapper.h"
#endif

namespace morvik {
namespace {

using Reason = HintButtonUniversal::FailReason;

class HintButtonTest : public testing_support::GameSceneTest {
protected:
    // A started game scene and one hint button for `hint`, with `coins` and `owned` hints.
    HintButtonUniversal* Build(std::shared_ptr<HintSO> hint, double coins, double owned) {
        StartResources(coins);
        // "hint" is the ResourceId that Lamp gives its hints, so this is the owned count the
        // button reads.
        resources->SetResource("hint", owned, true);
        MakeView();
        // Made without a hint, so the button is set up by the Init call below and not by itself.
        button = MakeHintButton(canvas);
        button->OnUseHintFail.Add([this](const HintButtonUniversal::HintEventData& data) {
            fails.push_back(data.FailReason);
            failedHints.push_back(data.HintSO);
        });
        Frames(1);
        Deliver();
        // Init needs the game, which exists only once Deliver has run. The qualified call gets the
        // shared pointer, where TestGameView::Game would give a raw one.
        button->Init(hint, view->GameView::Game());
        ui = button->Owner()->GetComponent<engine::Button>();
        return button;
    }
    // The game owns this hint, so the pointer is good only after Deliver and while the game lives.
    testing_support::TestHint* Hint() { return view->Game()->hint; }
    bool Visible(const engine::Handle<engine::GameObject>& badge) { return badge->ActiveSelf(); }
    // Because this goes past the interactable flag, a click on a disabled button tests the check
    // in the button's own handler.
    void Click() { ui->onClick.Invoke(); }  // as a click would, interactable or not

    HintButtonUniversal* button = nullptr;
    engine::Button* ui = nullptr;
    std::vector<Reason> fails;
    std::vector<std::shared_ptr<HintSO>> failedHints;
};

// In each case exactly one badge is expected: the count when hints are owned, otherwise the reward
// badge for ads or the price badge for coins.
struct BadgeCase {
    const char* name;
    HintPriceType priceType;
    double owned;
    bool count, reward, price;
};

class HintBadges : public HintButtonTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(HintBadges, ShowWhatTheHintCosts) {
    const BadgeCase& c = GetParam();
    // No coins are given, so the badges are shown to depend on the price type and the owned count,
    // not on what the player can afford.
    Build(Lamp(c.priceType, 25), 0, c.owned);
    EXPECT_EQ(Visible(button->_countParent), c.count);
    EXPECT_EQ(Visible(button->_rewardParent), c.reward);
    EXPECT_EQ(Visible(button->_priceParent), c.price);
    if (c.price) {
        EXPECT_EQ(button->_priceText->text, "25");
    }
    EXPECT_EQ(button->_iconImage->sprite, hintSprite);
    // Checked in every case, so the count text must be right even while its badge is hidden.
    EXPECT_EQ(button->_countText->Owner()->GetComponent<engine::Text>()->text,
              engine::ToText(c.owned));
}

INSTANTIATE_TEST_SUITE_P(
    Costs, HintBadges,
    ::testing::Values(BadgeCase{"AdNoneOwned", HintPriceType::Ad, 0, false, true, false},
                      BadgeCase{"AdOwned", HintPriceType::Ad, 2, true, false, false},
                      BadgeCase{"CoinsNoneOwned", HintPriceType::Coins, 0, false, false, true},
                      BadgeCase{"CoinsOwned", HintPriceType::Coins, 3, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty `fail` means the click succeeds and the hint runs once; otherwise it holds the one
// reason expected and the hint does not run.
struct CoinCase {
    const char* name;
    double coins;
    double owned;
    std::optional<Reason> fail;
    double coinsAfter;
    double ownedAfter;
};

class HintCoins : public HintButtonTest, public ::testing::WithParamInterface<CoinCase> {};

// The price is 10: a balance equal to it is not enough here.
TEST_P(HintCoins, PaysWithAnOwnedHintOrMoreCoinsThanThePrice) {
    const CoinCase& c = GetParam();
    Build(Lamp(HintPriceType::Coins, 10), c.coins, c.owned);
    Click();
    EXPECT_EQ(resources->GetResourceValue("coin"), c.coinsAfter);
    EXPECT_EQ(resources->GetResourceValue("hint"), c.ownedAfter);
    EXPECT_EQ(Hint()->runs, c.fail ? 0 : 1);
    if (c.fail) {
        EXPECT_EQ(fails, std::vector<Reason>{*c.fail});
        // The failure event carries the very hint object the button holds, so a listener can tell
        // which hint was refused.
        EXPECT_EQ(failedHints.at(0), button->_hintSo);
        EXPECT_TRUE(log.Contains("Fail use hint = NoCoins"));
    } else {
        EXPECT_TRUE(fails.empty());
    }
}

// With 11 coins the click pays 10 and leaves 1, while exactly 10 is refused and stays untouched.
// With 50 coins and 2 owned hints, an owned one goes first: 2 becomes 1 and the coins stay at 50.
INSTANTIATE_TEST_SUITE_P(
    Payments, HintCoins,
    ::testing::Values(CoinCase{"OneCoinMoreThanThePrice", 11, 0, std::nullopt, 1, 0},
                      CoinCase{"ExactlyThePrice", 10, 0, Reason::NoCoins, 10, 0},
                      CoinCase{"NoCoins", 0, 0, Reason::NoCoins, 0, 0},
                      CoinCase{"OwnedHintFirst", 50, 2, std::nullopt, 50, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintButtonTest, OwnedHintsAreUsedOneAClickThenThePriceShows) {
    // One use in a game, no coins and two owned hints: both clicks still run the hint and take the
    // owned count from 2 to 1 to 0.
    Build(Lamp(HintPriceType::Coins, 10, 1), 0, 2);
    Click();
    Click();
    EXPECT_EQ(Hint()->runs, 2);
    EXPECT_EQ(resources->GetResourceValue("hint"), 0);
    EXPECT_FALSE(Visible(button->_countParent));
    EXPECT_TRUE(Visible(button->_priceParent));
    // Coin-paid uses are not limited by the game's count of uses.
    EXPECT_EQ(button->CountAvailable(), 1);
    // Nothing is owned any more and there are no coins, so the third click fails.
    Click();
    EXPECT_EQ(fails, std::vector<Reason>{Reason::NoCoins});
}

// The price is taken whatever Run returns: 30 coins become 20. An ad-paid hint differs, as a run
// that does nothing leaves its uses as they were.
TEST_F(HintButtonTest, CoinPaymentIsKeptWhenTheHintDoesNothing) {
    Build(Lamp(HintPriceType::Coins, 10), 30, 0);
    Hint()->doesSomething = false;
    Click();
    EXPECT_EQ(Hint()->runs, 1);
    EXPECT_EQ(resources->GetResourceValue("coin"), 20);
}

// `earned` has three states: true for an ad watched to the end, false for one abandoned, and empty
// when no ad can be shown. `usesLeft` counts down from the 3 uses given to the hint.
struct AdCase {
    const char* name;
    bool adReady;
    std::optional<bool> earned;  // none: no ad shown
    bool hintDoesSomething;
    int runs;
    int usesLeft;
};

class HintAds : public HintButtonTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(HintAds, AWatchedAdRunsTheHintAndOnlyAUsefulHintUsesAUse) {
    const AdCase& c = GetParam();
    // The ads service has to be running, with its availability set, before the button is built and
    // clicked.
    StartAds()->rewardAvailable = c.adReady;
    // The player has 100 coins and 2 owned hints, so any payment wrongly taken from either would
    // show in the balances below.
    Build(Lamp(HintPriceType::Ad, 10, 3), 100, 2);
    Hint()->doesSomething = c.hintDoesSomething;
    Click();
    // An assertion that stops the test, because the lines below index the first waiting reward.
    ASSERT_EQ(adWrapper->rewards.size(), c.earned ? 1u : 0u);
    if (c.earned) {
        EXPECT_FALSE(adWrapper->rewards[0].second);  // no fail callback
        EXPECT_EQ(Hint()->runs, 0);                  // nothing before the ad ends
        adWrapper->FinishReward(*c.earned);
    }
    EXPECT_EQ(Hint()->runs, c.runs);
    EXPECT_EQ(button->CountAvailable(), c.usesLeft);
    // Ad-paid hints never touch the owned count or the coins.
    EXPECT_EQ(resources->GetResourceValue("hint"), 2);
    EXPECT_EQ(resources->GetResourceValue("coin"), 100);
    // Only a missing ad counts as a failure; an ad abandoned halfway reports none.
    EXPECT_EQ(fails, c.adReady ? std::vector<Reason>{} : std::vector<Reason>{Reason::NoAds});
    EXPECT_EQ(log.Contains("Fail use hint = NoAds"), !c.adReady);
}

// A use is spent only when the ad was earned and the hint did something, which takes 3 to 2. A
// useless run and an abandoned ad both leave 3, though only the first runs the hint.
INSTANTIATE_TEST_SUITE_P(Ads, HintAds,
                         ::testing::Values(AdCase{"WatchedAndUseful", true, true, true, 1, 2},
                                           AdCase{"WatchedButTheHintDidNothing", true, true, false,
                                                  1, 3},
                                           AdCase{"Abandoned", true, false, true, 0, 3},
                                           AdCase{"NotReady", false, std::nullopt, true, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintButtonTest, UsesOfTheGameRunOutAndTheButtonTurnsOff) {
    StartAds()->rewardAvailable = true;
    // One use in the game, so a single useful ad brings the count to 0.
    Build(Lamp(HintPriceType::Ad, 10, 1), 0, 0);
    Click();
    adWrapper->FinishReward(true);
    EXPECT_EQ(button->CountAvailable(), 0);
    EXPECT_FALSE(ui->interactable);
    // No fade is set in this test, so 0.5 is the one the button is built with.
    EXPECT_FLOAT_EQ(button->_canvasGroup->alpha, 0.5f);
    Click();
    // The first reward was already finished, so an empty list shows that the second click asked
    // for no ad.
    EXPECT_TRUE(adWrapper->rewards.empty());
    EXPECT_EQ(Hint()->runs, 1);
}

// Enough coins do not help when the hint allows zero uses: the click is refused before anything is
// paid.
TEST_F(HintButtonTest, NoUsesInAGameMeansTheButtonNeverWorks) {
    Build(Lamp(HintPriceType::Coins, 10, 0), 100, 0);
    Click();
    EXPECT_EQ(Hint()->runs, 0);
    EXPECT_EQ(resources->GetResourceValue("coin"), 100);
    // Its state is worked out at the game's next touch-lock change.
    view->Game()->Lock(false);
    EXPECT_FALSE(ui->interactable);
}

// The button is usable only when the game is unlocked and the hint's CanUse agrees, and it works
// this out again at each touch-lock change.
TEST_F(HintButtonTest, TouchLockDisablesAndFadesTheButton) {
    Build(Lamp(HintPriceType::Coins, 10), 100, 0);
    // Set after Init, which still works because the fade is read when the button's state changes.
    button->_fadeDisabled = 0.3f;
    view->Game()->Lock(true);
    EXPECT_FALSE(ui->interactable);
    EXPECT_FLOAT_EQ(button->_canvasGroup->alpha, 0.3f);
    Click();  // a locked game allows no hint
    EXPECT_EQ(Hint()->runs, 0);
    view->Game()->Lock(false);
    EXPECT_TRUE(ui->interactable);
    EXPECT_FLOAT_EQ(button->_canvasGroup->alpha, 1.0f);
    // The hint's own verdict counts too.
    Hint()->canUse = false;
    // The game is already unlocked; the repeated call is there to make the button ask CanUse
    // again.
    view->Game()->Lock(false);
    EXPECT_FALSE(ui->interactable);
}

// The badges follow changes to the button's own resource as they happen, whether it is set or
// changed by an amount. The owned count goes from 1 to 0 and then to 4, with no click or frame
// between.
TEST_F(HintButtonTest, PriceBadgeFollowsTheOwnedCount) {
    Build(Lamp(HintPriceType::Coins, 10), 0, 1);
    EXPECT_TRUE(Visible(button->_countParent));
    resources->SetResource("hint", 0, true);
    EXPECT_FALSE(Visible(button->_countParent));
    EXPECT_TRUE(Visible(button->_priceParent));
    resources->ChangeResource("coin", 5);  // another id: badges stay
    resources->ChangeResource("hint", 4);
    EXPECT_TRUE(Visible(button->_countParent));
    EXPECT_FALSE(Visible(button->_priceParent));
}

TEST_F(HintButtonTest, AnUnknownPriceTypeIsAnError) {
    auto hint = Lamp(HintPriceType::Coins, 10);
    // A value outside the known price types reaches neither way of paying, so the click only logs
    // an error and the hint does not run.
    hint->PriceType = static_cast<HintPriceType>(7);
    Build(hint, 100, 0);
    Click();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "HintButtonUniversal: Unsupported HintPriceType"));
    EXPECT_EQ(Hint()->runs, 0);
}

// The view finished initialising before this button existed, so there is no completion event left
// to wait for. The button has to notice that and set itself up while it is being created, since no
// frame follows.
TEST_F(HintButtonTest, PlacedButtonInAnInitialisedSceneSetsItselfUpAtOnce) {
    StartResources();
    MakeView();
    Frames(1);
    Deliver();
    HintButtonUniversal* placed = MakeHintButton(canvas, Lamp(HintPriceType::Coins, 10, 4));
    EXPECT_EQ(placed->CountAvailable(), 4);
    EXPECT_TRUE(Visible(placed->_priceParent));
}

// Here the button exists before the start data arrives, so it must hold off until the view reports
// completion.
TEST_F(HintButtonTest, PlacedButtonWaitsForTheViewToInitialise) {
    StartResources();
    MakeView();
    HintButtonUniversal* placed = MakeHintButton(canvas, Lamp(HintPriceType::Coins, 10, 4));
    Frames(1);
    // With no game yet the button has not been set up, so it reports no uses even though its hint
    // allows 4.
    EXPECT_EQ(placed->CountAvailable(), 0);
    Deliver();
    EXPECT_EQ(placed->CountAvailable(), 4);
    placed->Owner()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(fails.size(), 0u);
}

// The reward callback can outlive the button that asked for the ad, so it must do nothing once the
// button is destroyed. The game is still alive, which is why its run count can be read afterwards.
TEST_F(HintButtonTest, AdFinishingAfterTheButtonIsGoneRunsNothing) {
    StartAds()->rewardAvailable = true;
    Build(Lamp(HintPriceType::Ad), 0, 0);
    Click();
    engine::GameObject::Destroy(button->Owner());
    Frames(1);
    adWrapper->FinishReward(true);
    EXPECT_EQ(Hint()->runs, 0);
}

#ifdef MV_ADS
// The ad path through the real ads wrapper over the fake network: the player watches the
// rewarded ad to the end (or closes it early) on the network's overlay.
class HintButtonFakeNetworkTest : public HintButtonTest,
                                  public ::testing::WithParamInterface<engine::FakeShowResult> {
protected:
    // Forces the connection state to online, so the outcome does not depend on the network of the
    // machine running the tests.
    HintButtonFakeNetworkTest() { engine::Reachability::SetMode(engine::InternetMode::ForcedOn); }
};

TEST_P(HintButtonFakeNetworkTest, RewardedAdFromTheFakeNetworkPaysForTheHint) {
    engine::FakeAdSettings settings;
    settings.LoadLatencySeconds = 0;
    settings.ShowResult = GetParam();
    auto fake = std::make_unique<engine::FakeAdNetwork>(settings);
    // SetNetwork takes ownership of the fake, so a plain pointer is kept for driving its overlay
    // later.
    engine::FakeAdNetwork* network = fake.get();
    engine::MobileAds::SetNetwork(std::move(fake));
    auto config = std::make_shared<AdmobAdsConfig>();
    config->_android = {"app", "banner-unit", "interstitial-unit", "reward-unit"};
    auto* wrapper = Make("AdmobAdWrapper")->AddConfigured<AdmobAdWrapper>([&](AdmobAdWrapper& w) {
        w._config = config;
    });
    ads = MakeService<AdsService>("AdsService",
                                  [&](AdsService& s) { s._wrappers.emplace_back(wrapper); });
    // The service starts with its wrapper already in place and before Build, so the ad is loading
    // by the time the button is clicked.
    StartService(ads);
    Build(Lamp(HintPriceType::Ad, 10, 3), 0, 0);
    Frames(2);  // the load completes on a later frame
    // Without a loaded ad the click would fail with NoAds and the overlay checks would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(ads->IsRewardAvailable());

    Click();
    EXPECT_TRUE(network->IsShowingFullScreenAd());
    EXPECT_EQ(network->ShownUnitId(), "reward-unit");
    EXPECT_EQ(Hint()->runs, 0);
    // The result is delivered when the ad closes, so until this call the hint has not run.
    network->CloseFullScreenAd();
    const bool earned = GetParam() == engine::FakeShowResult::Earned;
    EXPECT_EQ(Hint()->runs, earned ? 1 : 0);
    // An earned reward spends one of the 3 uses and leaves 2; a skipped ad leaves all 3.
    EXPECT_EQ(button->CountAvailable(), earned ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Shows, HintButtonFakeNetworkTest,
                         ::testing::Values(engine::FakeShowResult::Earned,
                                           engine::FakeShowResult::Skipped));
#endif

}  // namespace
}  // namespace morvik
