#include "menus/Spin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Settings.h"
#include "engine/ui/Ui.h"
#include "menus/MenusService.h"
#include "menus/MenusTestSupport.h"
#include "menus/TestMenus.h"
#include "menus/TextMessageMenu.h"

namespace morvik::menus {
namespace {

using namespace std::chrono;

// The test's "now": 15 March 2024, 10:30 local time.
const year_month_day TODAY{year(2024), month(3), day(15)};
// A fixed time keeps the date tests the same on whatever day they run, and mid-morning is far from
// the midnight at which the day changes.
local_seconds Now() {
    return local_days(TODAY) + hours(10) + minutes(30);
}
// Goes through a day count because year_month_day has no day arithmetic; months and leap days then
// carry by themselves. DateText(-7) is "08.03.2024" and DateText(-15) is "29.02.2024".
std::string DateText(int daysFromToday) {
    return SpinController::FormatDate(year_month_day(local_days(TODAY) + days(daysFromToday)));
}

// The pointers below stay null until a builder fills them. BuildWheel comes before MakeButton,
// which hangs the button under menuObject and hands it the spin.
class SpinTest : public testing_support::MenusTest {
protected:
    // Runs before the test body, so a controller created there already takes its date from Now().
    SpinTest() { SpinController::SetClockForTests(&Now); }

    // The menu service with the message menu (no animator) and the spin menu, over a wheel of
    // `prizes` coin prizes worth 10, 20, ... and the colours given.
    void BuildWheel(int prizes, std::vector<engine::Color> colors) {
        // Registering only stores this function. messageText is set when the menu service runs it,
        // so a test must allow for null until a message has been asked for.
        MenuBlueprints::Register<TextMessageMenu>([this](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("Message", parent);
            messageText = engine::GameObject::Create("Text", root)->AddComponent<engine::Text>();
            return root->AddConfigured<TextMessageMenu>(
                [this](TextMessageMenu& m) { m._text = messageText; });
        });
        auto data = std::make_shared<MenusData>();
        data->_menusPrefabs = {MenuPrefab::Of<TextMessageMenu>()};
        Make("MenusService")->AddConfigured<MenusService>([&](MenusService& s) {
            s._menusParent = canvas;
            s._menusData = data;
        });

        // The pop-up hangs beside the wheel rather than under it, so it doesn't turn with it. The
        // slice model does sit under the wheel, where its copies are placed too.
        menuObject = Make("SpinMenu", canvas);
        group = menuObject->AddComponent<engine::CanvasGroup>();
        wheel = Make("Wheel", menuObject);
        engine::GameObject* model = Make("Pie", wheel);
        auto* slice = model->AddComponent<engine::Image>();
        engine::GameObject* line = Make("Line2", model);
        // Icon and count share this parent, so a single rotation of the label moves both to the
        // middle of the slice.
        engine::GameObject* label = Make("Prize", model);
        auto* icon = Make("Icon", label)->AddComponent<engine::Image>();
        auto* count = Make("Count", label)->AddComponent<engine::Text>();
        auto* pie = model->AddConfigured<Pie>([&](Pie& p) {
            p._line2 = line;
            p._prizeRt = label;
            p._iconImage = icon;
            p._countText = count;
            p._image = slice;
        });
        engine::GameObject* popupObject = Make("SpinPrize", menuObject);
        // Each clip of this controller lasts 0.25 s, and the pop-up timing test depends on that
        // length.
        popupObject->AddComponent<engine::Animator>()->controller =
            testing_support::ShowHideController();
        popupIcon = Make("Icon", popupObject)->AddComponent<engine::Image>();
        popupText = Make("Count", popupObject)->AddComponent<engine::Text>();
        popup = popupObject->AddConfigured<SpinPrize>([&](SpinPrize& p) {
            p._iconImage = popupIcon;
            p._countText = popupText;
        });
        spin = wheel->AddConfigured<Spin>([&](Spin& s) {
            s._piePrefab = pie;
            s._colors = colors;
            s._bgRt = wheel;
            s._spinPrize = popup;
            // Every slice gets its own amount, 10 for the first up to 80 for the eighth, so the
            // coins paid tell which slice won.
            for (int i = 0; i < prizes; ++i) {
                auto prize = std::make_shared<RewardResourcesConfig>();
                prize->Resources = {{"coin", 10.0 * (i + 1)}};
                s._prizes.push_back(prize);
            }
        });
        menu = menuObject->AddConfigured<SpinMenu>([&](SpinMenu& m) {
            m._canvasGroup = group;
            m._spin = spin;
        });
        modelPie = pie;
    }

    ButtonSpin* MakeButton() {
        engine::GameObject* object = Make("ButtonSpin", menuObject);
        button = object->AddComponent<engine::Button>();
        freeText = Make("Free", object)->AddComponent<engine::Text>();
        rewardBg = Make("RewardBg", object);
        countText = Make("Count", object)->AddComponent<engine::Text>();
        return object->AddConfigured<ButtonSpin>([&](ButtonSpin& b) {
            b._freeText = freeText;
            b._rewardBg = rewardBg;
            b._countText = countText;
            b._spin = spin;
        });
    }

    // Steps frames until the wheel stops; false when it never does within 20 s.
    bool RunToEnd(float frame = 1.0f / 60) {
        // At 60 frames a second the limit is about 1200 steps. The wheel is tested before each
        // step, so no frame runs after it stops. A wheel that was never started gives true at
        // once, so true alone does not show that a spin took place.
        for (int i = 0; i < static_cast<int>(20 / frame) && spin->IsRun(); ++i) Frames(1, frame);
        return !spin->IsRun();
    }

    // Gathers all the winners instead of the first, because a slice wins on both of its edges: a
    // wheel resting on a border has two, and a test can only notice that from the count.
    std::vector<Pie*> Winners() const {
        std::vector<Pie*> winners;
        for (Pie* p : spin->Pies())
            if (p->IsWin()) winners.push_back(p);
        return winners;
    }

    engine::GameObject* menuObject = nullptr;
    engine::GameObject* wheel = nullptr;
    engine::CanvasGroup* group = nullptr;
    // The template, switched off once the slices are built and not among spin->Pies().
    Pie* modelPie = nullptr;
    Spin* spin = nullptr;
    SpinMenu* menu = nullptr;
    SpinPrize* popup = nullptr;
    engine::Image* popupIcon = nullptr;
    engine::Text* popupText = nullptr;
    engine::Text* messageText = nullptr;
    engine::Button* button = nullptr;
    engine::Text* freeText = nullptr;
    engine::GameObject* rewardBg = nullptr;
    engine::Text* countText = nullptr;
};

TEST_F(SpinTest, DatesReadAndWriteAsDayMonthYear) {
    EXPECT_EQ(DateText(0), "15.03.2024");
    EXPECT_EQ(SpinController::FormatDate(year_month_day(year(2025), month(1), day(2))),
              "02.01.2025");
    EXPECT_EQ(SpinController::ParseDate("29.02.2024"),
              year_month_day(year(2024), month(2), day(29)));
    // Each entry breaks the fixed dd.mm.yyyy form or names a day that doesn't exist: short fields,
    // other separators, a trailing space, letters, or 29 February in a year that isn't a leap
    // year.
    for (const char* bad : {"", "1.3.2024", "15/03/2024", "15.03.24", "29.02.2023", "32.01.2024",
                            "15.13.2024", "15.03.2024 ", "aa.bb.cccc", "00.01.2024"})
        EXPECT_EQ(SpinController::ParseDate(bad), std::nullopt) << bad;
}

// One start of the game: what was saved before it, and the spins and date expected after it. Where
// nothing is granted, storedAfter equals stored.
struct GrantCase {
    const char* name;
    std::optional<std::string> stored;  // none: no key
    double spinsBefore;
    int count;
    std::string storedAfter;
};

class DailyGrant : public SpinTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(DailyGrant, GrantsOnANewDayOnly) {
    const GrantCase& c = GetParam();
    if (c.stored) engine::Settings::SetString(SpinController::SPIN_DATE_KEY, *c.stored);
    StartResources();
    // Must come before the first Instance() call, which decides on the grant and may replace this
    // value.
    resources->SetResource("spin", c.spinsBefore, true);
    int refreshes = 0;
    SpinController& controller = SpinController::Instance();
    controller.OnRefresh.Add([&refreshes] { ++refreshes; });
    EXPECT_EQ(controller.CountAvailableSpins(), c.count);
    // A spin is free only when exactly one is left; with three left on the same day the count
    // stays 3 and none is free.
    EXPECT_EQ(controller.IsFreeSpin(), c.count == 1);
    EXPECT_EQ(resources->GetResourceValue("spin"), c.count);
    EXPECT_EQ(engine::Settings::GetString(SpinController::SPIN_DATE_KEY), c.storedAfter);
    // Created once per process: asking again evaluates nothing.
    EXPECT_EQ(&SpinController::Instance(), &controller);
    EXPECT_EQ(refreshes, 0);
}

// A grant sets the count to one and doesn't add to it, so four spins left from yesterday become 1.
// A saved date one day ahead is tolerated and left alone, while two days ahead counts as a new
// day, as does a date that can't be parsed.
INSTANTIATE_TEST_SUITE_P(
    Starts, DailyGrant,
    ::testing::Values(GrantCase{"FirstStartEver", std::nullopt, 0, 1, DateText(0)},
                      GrantCase{"SameDayAfterSpinning", DateText(0), 0, 0, DateText(0)},
                      GrantCase{"SameDayWithSpinsLeft", DateText(0), 3, 3, DateText(0)},
                      GrantCase{"NextDay", DateText(-1), 0, 1, DateText(0)},
                      GrantCase{"NextDaySpinsLeft", DateText(-1), 4, 1, DateText(0)},
                      GrantCase{"WeekLater", DateText(-7), 0, 1, DateText(0)},
                      GrantCase{"ClockBackOneDay", DateText(1), 0, 0, DateText(1)},
                      GrantCase{"ClockBackTwoDays", DateText(2), 0, 1, DateText(0)},
                      GrantCase{"Unreadable", std::string("15/03/2024"), 0, 1, DateText(0)},
                      GrantCase{"NoSuchDay", std::string("31.02.2024"), 0, 1, DateText(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// With no saved date the first Instance() grants one spin, which the decrease then uses up.
TEST_F(SpinTest, UsingASpinLowersTheCountAndSavesIt) {
    StartResources();
    SpinController& controller = SpinController::Instance();
    int refreshes = 0;
    controller.OnRefresh.Add([&refreshes] { ++refreshes; });
    controller.DecreaseCountAvailableSpins();
    EXPECT_EQ(controller.CountAvailableSpins(), 0);
    EXPECT_EQ(resources->GetResourceValue("spin"), 0);
    EXPECT_EQ(refreshes, 1);
    // The next start on the same day finds what was left.
    SpinController::ResetForTests();
    // The new controller finds today's date already saved, so it grants nothing and the count
    // stays 0.
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 0);
}

TEST_F(SpinTest, WheelIsBuiltOneSlicePerPrizeWithRepeatingColours) {
    StartResources();
    const std::vector<engine::Color> colors = {
        engine::Color::Hex(0xFF0000), engine::Color::Hex(0x00FF00), engine::Color::Hex(0x0000FF)};
    BuildWheel(8, colors);
    Frames(1);
    std::vector<Pie*> pies = spin->Pies();
    ASSERT_EQ(pies.size(), 8u);
    EXPECT_FALSE(modelPie->Owner()->ActiveSelf());
    for (size_t i = 0; i < pies.size(); ++i) {
        SCOPED_TRACE(i);
        Pie* pie = pies[i];
        EXPECT_NE(pie, modelPie);
        EXPECT_EQ(pie->Owner()->Parent(), wheel);
        EXPECT_FLOAT_EQ(pie->AngleStep(), 45);
        EXPECT_FLOAT_EQ(pie->Owner()->Rect().RotationZ(), 45.0f * i);
        EXPECT_FLOAT_EQ(pie->_image->fillAmount, 1.0f / 8);
        EXPECT_EQ(pie->_image->color, colors[i % 3]);
        // The divider stays on the slice's edge, above every slice so that none hides it.
        engine::GameObject* line = pie->_line2.Get();
        EXPECT_EQ(line->Parent(), wheel);
        EXPECT_GT(line->SiblingIndex(), pies.back()->Owner()->SiblingIndex());
        EXPECT_FLOAT_EQ(line->Rect().RotationZ(), 45.0f * i - 45);
        EXPECT_FLOAT_EQ(pie->_prizeRt->Rect().RotationZ(), 180 - 22.5f);
        EXPECT_EQ(pie->Data().Id, "coin");
        EXPECT_EQ(pie->Data().Value, 10.0 * (i + 1));
        EXPECT_EQ(pie->_countText->text, engine::ToText(10 * (i + 1)));
        EXPECT_EQ(pie->_iconImage->sprite, coinSprite);
    }
}

TEST_F(SpinTest, SliceUnderThePointerIncludesBothEnds) {
    StartResources();
    BuildWheel(8, {});
    Frames(1);
    Pie* first = spin->Pies().at(0);
    // The first slice has no rotation of its own, so its world angle is the wheel's. It wins from
    // 180 to 225 degrees after whole turns are removed: -135 counts as 225 and 540 as 180.
    const std::pair<float, bool> cases[] = {{180, true},     {225, true},     {202.5f, true},
                                            {179.5f, false}, {225.5f, false}, {-135, true},
                                            {540, true},     {0, false}};
    for (auto [rotation, wins] : cases) {
        wheel->Rect().SetRotationZ(rotation);
        EXPECT_EQ(first->IsWin(), wins) << rotation;
    }
}

// Eight slices: whatever the random speed and duration, the wheel stops in the middle of a slice
// and exactly one slice, the one at 202.5 degrees, is under the pointer and pays.
class SpinSeeds : public SpinTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(SpinSeeds, StopsMidSliceWithExactlyOneWinnerThatPays) {
    // Seeding before the wheel is built and run makes the speed and duration repeat for each seed,
    // so a failure can be reproduced.
    engine::Random::SeedShared(GetParam());
    StartResources(5);
    BuildWheel(8, {engine::Color::White()});
    Frames(1);
    // Starts the wheel at an uneven angle, 37 degrees for seed 1 and 114 for seed 42, so a stop in
    // mid-slice can't simply come from starting there.
    wheel->Rect().SetRotationZ(static_cast<float>(GetParam() * 37 % 360));
    spin->Run();
    EXPECT_TRUE(spin->IsRun());
    ASSERT_TRUE(RunToEnd());

    float stop = std::fmod(wheel->Rect().RotationZ(), 360.0f);
    // Slice middles lie at 22.5 + 45k degrees, so a good stop gives a whole k: 202.5 gives 4. The
    // tolerance of 1e-4 steps is 0.0045 degrees.
    float k = (stop - 22.5f) / 45.0f;
    EXPECT_NEAR(k, std::round(k), 1e-4) << stop;
    std::vector<Pie*> winners = Winners();
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_NEAR(winners[0]->WorldRotation(), 202.5f, 1e-3);
    double value = winners[0]->Data().Value;
    // The balance starts at 5, not 0, to show that the prize is added and doesn't replace what was
    // there.
    EXPECT_EQ(resources->GetResourceValue("coin"), 5 + value);
    EXPECT_TRUE(log.Contains("WIN:    coin  " + engine::ToText(value)));
    EXPECT_EQ(popupText->text, "+" + engine::ToText(value));
    EXPECT_EQ(popupIcon->sprite, coinSprite);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpinSeeds, ::testing::Values(1u, 2u, 3u, 7u, 11u, 42u, 1234u));

TEST_F(SpinTest, PrizePopUpShowsForTwoSecondsThenHides) {
    StartResources();
    BuildWheel(8, {});
    Frames(1);
    EXPECT_FALSE(popup->Owner()->ActiveSelf());  // hidden at creation
    auto* animator = popup->Owner()->GetComponent<engine::Animator>();
    // Init both pays the prize and shows it, so the coins are there before any frame has run.
    popup->Init({"coin", 50});
    EXPECT_EQ(popupText->text, "+50");
    EXPECT_EQ(resources->GetResourceValue("coin"), 50);
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    Frames(95, 0.02f);  // 1.9 s
    EXPECT_FALSE(animator->IsTriggerSet("hide"));
    Frames(10, 0.02f);  // 2.1 s: hiding
    // By now the trigger may still be waiting or may already have been used up by the move into
    // the state, so either one proves that hiding has begun.
    EXPECT_TRUE(animator->IsTriggerSet("hide") ||
                animator->GetCurrentAnimatorStateInfo(0).IsName("hide"));
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    // Two seconds of showing plus the 0.25 s clip end at 2.25 s, so the pop-up must be off by now.
    Frames(15, 0.02f);  // 2.4 s
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
}

TEST_F(SpinTest, MenuTakesNoInputWhileTheWheelTurns) {
    StartResources();
    BuildWheel(8, {});
    Frames(1);
    int starts = 0, ends = 0;
    spin->OnStart.Add([&starts] { ++starts; });
    spin->OnEnd.Add([&ends] { ++ends; });
    spin->Run();
    EXPECT_FALSE(group->interactable);
    // A second start would raise starts to 2 below.
    spin->Run();  // ignored while turning
    Frames(30);
    EXPECT_FALSE(group->interactable);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Winners().size(), 1u);
}

TEST_F(SpinTest, HidingTheWheelMidSpinEndsTheSpin) {
    StartResources();
    BuildWheel(8, {});
    Frames(1);
    spin->Run();
    Frames(30);
    // No frame is stepped before the checks, so the spin must end within this call. If the group
    // stayed locked, the menu would take no input when shown again.
    menuObject->SetActive(false);
    EXPECT_FALSE(spin->IsRun());
    EXPECT_TRUE(group->interactable);
    menuObject->SetActive(true);
    spin->Run();
    EXPECT_TRUE(RunToEnd());
}

TEST_F(SpinTest, FreeSpinButtonSpinsOnceThenTellsThePlayerThereIsNoMore) {
    StartResources();
    StartAds();
    BuildWheel(8, {});
    MakeButton();
    Frames(1);
    EXPECT_TRUE(freeText->Owner()->ActiveSelf());
    EXPECT_FALSE(rewardBg->ActiveSelf());
    EXPECT_EQ(countText->text, "") << "no 'tomorrow' while today's spin is on offer";

    button->Click();
    EXPECT_TRUE(spin->IsRun());
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), 0);
    EXPECT_EQ(resources->GetResourceValue("spin"), 0);
    EXPECT_FALSE(freeText->Owner()->ActiveSelf());
    EXPECT_TRUE(rewardBg->ActiveSelf());
    EXPECT_EQ(countText->text, "Esok dapat lagi");
    ASSERT_TRUE(RunToEnd());

    button->Click();
    EXPECT_FALSE(spin->IsRun());
    ASSERT_NE(messageText, nullptr);
    EXPECT_EQ(messageText->text, "Putaran tidak lagi tersedia hari ini");
}

// Past the free spin only an ad pays for a spin; with the ad network switched off at build time
// the button is not offered.
TEST_F(SpinTest, WithoutAnAdNetworkTheButtonLeavesAfterTheFreeSpin) {
    StartResources();
    StartAds()->hasNetwork = false;
    BuildWheel(8, {});
    MakeButton();
    Frames(1);
    EXPECT_TRUE(button->Owner()->ActiveInHierarchy()) << "the free spin is offered";
    button->Click();
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(button->Owner()->ActiveInHierarchy());
    EXPECT_EQ(countText->text, "Esok dapat lagi");
}

TEST_F(SpinTest, RestartOnTheSameDayAfterSpinningOffersOnlyTheMessage) {
    engine::Settings::SetString(SpinController::SPIN_DATE_KEY, DateText(0));
    StartResources();
    // An ad is ready, yet none may be requested: with no spins left, the button goes straight to
    // the message.
    StartAds()->rewardAvailable = true;
    BuildWheel(8, {});
    MakeButton();
    Frames(1);
    EXPECT_FALSE(freeText->Owner()->ActiveSelf());
    EXPECT_TRUE(rewardBg->ActiveSelf());
    button->Click();
    EXPECT_TRUE(adWrapper->rewards.empty());
    EXPECT_FALSE(spin->IsRun());
    EXPECT_EQ(messageText->text, "Putaran tidak lagi tersedia hari ini");
}

struct AdCase {
    const char* name;
    bool adReady;
    std::optional<bool> earned;  // none: no ad shown
    bool spins;
};

class SpinButtonAds : public SpinTest, public ::testing::WithParamInterface<AdCase> {};

// With more than one spin left, a spin costs a rewarded ad.
TEST_P(SpinButtonAds, MoreSpinsLeftNeedAFinishedRewardedAd) {
    const AdCase& c = GetParam();
    // Today's date prevents a grant, which would cut the count to one and make the spin free.
    engine::Settings::SetString(SpinController::SPIN_DATE_KEY, DateText(0));
    StartResources();
    resources->SetResource("spin", 2, true);
    StartAds()->rewardAvailable = c.adReady;
    BuildWheel(8, {});
    MakeButton();
    Frames(1);
    button->Click();
    // The click only asks for the ad; the wheel waits for its complete callback.
    EXPECT_FALSE(spin->IsRun());
    // Tests whether earned holds a value, not whether that value is true: an abandoned ad holds
    // false and still counts as one ad shown.
    ASSERT_EQ(adWrapper->rewards.size(), c.earned ? 1u : 0u);
    if (c.earned) {
        EXPECT_FALSE(adWrapper->rewards[0].second);  // no fail callback is given
        adWrapper->FinishReward(*c.earned);
    }
    EXPECT_EQ(spin->IsRun(), c.spins);
    // Only a finished ad uses a spin, taking the count from 2 to 1. An abandoned ad leaves it at 2
    // and shows no message, which is kept for when no ad is ready.
    EXPECT_EQ(SpinController::Instance().CountAvailableSpins(), c.spins ? 1 : 2);
    EXPECT_EQ(messageText != nullptr && !messageText->text.empty(), !c.earned);
}

INSTANTIATE_TEST_SUITE_P(Ads, SpinButtonAds,
                         ::testing::Values(AdCase{"Watched", true, true, true},
                                           AdCase{"Abandoned", true, false, false},
                                           AdCase{"NotReady", false, std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvik::menus
