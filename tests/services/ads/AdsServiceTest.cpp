/*
 * Checks how AdsService chooses among several ad wrappers and how often it has them look for ads.
 * Scripted wrappers A, B and C answer from flags set by the test and note their calls in one
 * shared journal, so a test can compare the exact order across all three. Service builds a service
 * without starting it; Started also starts it and empties the journal, leaving only later calls to
 * be seen. The repeated check is timed by the Updater in game time, which the tests step by whole
 * seconds. The last test follows the banner event on to the safe areas that listen to it.
 */
#include "services/ads/AdsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdsReachability.h"
#include "engine/core/GameObject.h"
#include "frame/InjectService.h"
#include "frame/SafeArea.h"
#include "frame/Updater.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

// A wrapper whose formats are switched on by the test; it writes every call it receives into a
// journal shared by all wrappers of a test.
class ScriptedWrapper : public AdWrapper {
    ENGINE_COMPONENT(ScriptedWrapper)

    std::vector<std::string>* journal = nullptr;
    bool interstitial = false;
    bool reward = false;
    bool banner = false;
    float bannerHeight = 0;

    void Init() override { Note("Init"); }
    bool IsInterstitialAvailable() override {
        // The comma operator writes the note first and then returns the flag, as the other
        // availability queries do.
        return Note("IsInterstitialAvailable"), interstitial;
    }
    void ShowInterstitial() override { Note("ShowInterstitial"); }
    bool IsRewardAvailable() override { return Note("IsRewardAvailable"), reward; }
    void ShowReward(engine::Action<> complete, engine::Action<> /*fail*/) override {
        Note("ShowReward");
        // Completes at once and never fails, so a test can count completions right after the call.
        // The guard is for tests that pass empty callbacks.
        if (complete) complete();
    }
    bool IsBannerAvailable() override { return Note("IsBannerAvailable"), banner; }
    void ShowBanner() override { Note("ShowBanner"); }
    void HideBanner() override { Note("HideBanner"); }
    // Leaves no note, so reading the height doesn't disturb the expected journals.
    float GetBannerHeight() override { return bannerHeight; }
    void CheckAvailableAd() override { Note("CheckAvailableAd"); }

private:
    // Needs the journal pointer, which Wrapper sets straight after adding the component and before
    // any service can call it.
    void Note(const std::string& call) { journal->push_back(Owner()->Name() + "." + call); }
};

class AdsServiceTest : public testing_support::ServiceTest {
protected:
    AdsServiceTest() {
        engine::Reachability::SetMode(engine::InternetMode::ForcedOn);
        Make("AppStartService")->AddComponent<Updater>();
    }

    ScriptedWrapper* Wrapper(const std::string& name) {
        auto* w = Make(name)->AddComponent<ScriptedWrapper>();
        w->journal = &journal;
        return w;
    }
    AdsService* Service(std::vector<ScriptedWrapper*> wrappers) {
        return MakeService<AdsService>("AdsService", [&](AdsService& s) {
            for (auto* w : wrappers) s._wrappers.emplace_back(w);
        });
    }
    // A started service over wrappers a, b, c; the journal then starts empty.
    AdsService* Started() {
        AdsService* service = Service({a, b, c});
        StartService(service);
        journal.clear();
        return service;
    }

    // Declared ahead of the wrappers, whose initialisers store its address.
    std::vector<std::string> journal;
    ScriptedWrapper* a = Wrapper("A");
    ScriptedWrapper* b = Wrapper("B");
    ScriptedWrapper* c = Wrapper("C");
};

TEST_F(AdsServiceTest, InitRegistersStartsEveryWrapperInOrderAndChecksAtOnce) {
    AdsService* service = Service({a, b, c});
    EXPECT_EQ(StartService(service), std::optional<bool>(true));
    EXPECT_EQ(InjectService::Get<AdsService>(), service);
    // All wrappers are initialised before the first one is checked; the two steps are not
    // interleaved.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Init", "B.Init", "C.Init", "A.CheckAvailableAd",
                                                 "B.CheckAvailableAd", "C.CheckAvailableAd"}));
}

TEST_F(AdsServiceTest, TheInternetCheckRepeatsEveryFiveSecondsOfGameTime) {
    Started();
    // Counts the calls to A alone, which stands for one round of checks. The round made at the
    // start is not included, as Started has emptied the journal.
    auto checks = [&] { return std::count(journal.begin(), journal.end(), "A.CheckAvailableAd"); };
    Frames(4, 1.0f);
    EXPECT_EQ(checks(), 0);
    Frames(1, 1.0f);
    EXPECT_EQ(checks(), 1);
    Frames(10, 1.0f);
    // After 15 s in all, the rounds at 5, 10 and 15 have run.
    EXPECT_EQ(checks(), 3);
    // With a time scale of 0 game time stands still, so twenty more frames bring no further round.
    engine::Time::SetTimeScale(0);
    Frames(20, 1.0f);
    EXPECT_EQ(checks(), 3);
}

TEST_F(AdsServiceTest, WithoutInternetEveryCheckLogsAndRequestsNothing) {
    // Set before Started, because the first check runs during the start.
    engine::Reachability::SetMode(engine::InternetMode::ForcedOff);
    Started();
    Frames(10, 1.0f);
    EXPECT_TRUE(journal.empty());
    auto lines = log.Messages(engine::LogLevel::Error);
    // One line from the start and one each from the checks at 5 and 10 s.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error. Check internet connection!"), 3);
}

TEST_F(AdsServiceTest, TheFirstWrapperWithTheFormatServesAndTheRestAreNotAsked) {
    AdsService* service = Started();
    a->interstitial = false;
    // C could serve as well, so its absence from the journal shows that the search ends at the
    // first match.
    b->interstitial = c->interstitial = true;
    a->reward = false;
    b->reward = c->reward = true;
    int completed = 0;
    service->TryShowInterstitial();
    service->ShowReward([&] { ++completed; }, {});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.IsInterstitialAvailable", "B.IsInterstitialAvailable",
                                        "B.ShowInterstitial", "A.IsRewardAvailable",
                                        "B.IsRewardAvailable", "B.ShowReward"}));
    EXPECT_EQ(completed, 1);
    // Asked only after the journal was compared, since these queries add notes of their own.
    EXPECT_TRUE(service->IsInterstitialAvailable());
    EXPECT_TRUE(service->IsRewardAvailable());
}

TEST_F(AdsServiceTest, WithNothingAvailableNothingIsShownAndNoCallbackRuns) {
    AdsService* service = Started();
    int calls = 0;
    service->TryShowInterstitial();
    service->ShowReward([&] { ++calls; }, [&] { ++calls; });
    service->ShowBanner();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(service->IsInterstitialAvailable());
    EXPECT_FALSE(service->IsRewardAvailable());
    EXPECT_EQ(service->GetBannerHeight(), 0.0f);
    // The availability queries are in the journal and are fine; only a call to show something
    // would be wrong.
    for (const std::string& call : journal) EXPECT_EQ(call.find("Show"), std::string::npos) << call;
}

TEST_F(AdsServiceTest, ShowingTheBannerAgainHidesTheCurrentOneFirst) {
    AdsService* service = Started();
    a->banner = false;
    b->banner = c->banner = true;
    b->bannerHeight = 135;
    service->ShowBanner();
    EXPECT_EQ(service->GetBannerHeight(), 135.0f);
    // B is hidden before the search begins again at A, so the banner shown next may come from a
    // different wrapper.
    service->ShowBanner();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.IsBannerAvailable", "B.IsBannerAvailable",
                                        "B.ShowBanner", "B.HideBanner", "A.IsBannerAvailable",
                                        "B.IsBannerAvailable", "B.ShowBanner"}));
    journal.clear();
    service->HideBanner();
    // The first call made the service forget its current banner, so this one reaches no wrapper
    // and the journal holds a single HideBanner.
    service->HideBanner();  // nothing shown any more
    EXPECT_EQ(journal, (std::vector<std::string>{"B.HideBanner"}));
    EXPECT_EQ(service->GetBannerHeight(), 0.0f);
    EXPECT_FALSE(service->BannerIsTop());
}

TEST_F(AdsServiceTest, ADestroyedWrapperIsSkipped) {
    AdsService* service = Started();
    a->reward = b->reward = true;
    // The service's list still has an entry for A, and it must notice that the wrapper is gone
    // instead of calling it.
    engine::GameObject::DestroyImmediate(a->Owner());
    service->ShowReward({}, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"B.IsRewardAvailable", "B.ShowReward"}));
}

TEST_F(AdsServiceTest, ADestroyedServiceLeavesNoPendingCheck) {
    AdsService* service = Started();
    size_t pending = Updater::Instance()->PendingDelayedCalls();
    engine::GameObject::DestroyImmediate(service->Owner());
    // A started service keeps one delayed call waiting, and its destruction must remove exactly
    // that one.
    EXPECT_EQ(Updater::Instance()->PendingDelayedCalls(), pending - 1);
    // Goes past the 5 s mark at which the removed check would have run.
    Frames(6, 1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AdsServiceTest, WithoutTheFrameDriverTheCheckRunsOnceAndSaysWhy) {
    engine::GameObject::DestroyImmediate(Updater::Instance()->Owner());
    Started();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no Updater"));
    // The single check at the start was cleared from the journal by Started, so an empty journal
    // after 10 s means it was never repeated.
    Frames(10, 1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AdsServiceTest, SafeAreasRefitWhenTheBannerChangesWhileBothExist) {
    AdsService* service = Started();
    const std::string line = "SafeArea.ApplySafeArea: ScreenSize w = 1080    h = 1920";
    // Each fit logs this line once, so counting lines counts fits over all safe areas.
    auto fits = [&] {
        auto lines = log.Messages(engine::LogLevel::Info);
        return std::count(lines.begin(), lines.end(), line);
    };
    auto* first = Make("Panel")->AddComponent<SafeArea>();
    Make("Other")->AddComponent<SafeArea>();
    Frames(1);
    EXPECT_EQ(fits(), 2);
    // Both areas fit again, taking the count from 2 to 4, although the screen is the same.
    service->OnRefreshBanner.Invoke();  // the safe area itself did not change
    EXPECT_EQ(fits(), 4);
    engine::GameObject::DestroyImmediate(first->Owner());
    // The destroyed area has taken its listener off the event, leaving only the other one's.
    EXPECT_EQ(service->OnRefreshBanner.Count(), 1u);
    engine::GameObject::DestroyImmediate(service->Owner());
    // A safe area made after the service is gone has nothing to listen to.
    Make("Late")->AddComponent<SafeArea>();
    Frames(1);
    // Only the late area's own first fit is added to the 4; destroying the service caused none.
    EXPECT_EQ(fits(), 5);
}

}  // namespace
}  // namespace morvik
