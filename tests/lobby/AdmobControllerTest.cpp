#include "lobby/AdmobController.h"

#include <gtest/gtest.h>

#include "engine/ads/AdsFakeNetwork.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// The fake network, counting how often the SDK is started.
class CountingNetwork : public engine::FakeAdNetwork {
public:
    using FakeAdNetwork::FakeAdNetwork;
    void Initialize(engine::Action<> onComplete) override {
        ++initializations;
        FakeAdNetwork::Initialize(std::move(onComplete));
    }
    int initializations = 0;
};

class AdmobControllerTest : public testing_support::EngineTest {
protected:
    AdmobControllerTest() {
        engine::Engine::Current().SetScreenSize({1080, 1920});
        auto owned = std::make_unique<CountingNetwork>(engine::FakeAdSettings{.FillRate = 1, .LoadLatencySeconds = 0});
        network = owned.get();
        engine::MobileAds::SetNetwork(std::move(owned));
    }

    // One start of a scene holding the controller, run until its banner request has an answer.
    void StartScene() {
        auto* go = Make("Lobby");
        go->AddComponent<lobby::AdmobController>();
        Frames(3);
        // The controller dies with its scene here, and the frame after it lets the destruction
        // finish before another start.
        engine::GameObject::Destroy(go);
        Frames(1);
    }

    CountingNetwork* network = nullptr;
};

TEST_F(AdmobControllerTest, OneBannerAtTheBottomServesEveryLaterStart) {
    StartScene();
    ASSERT_NE(lobby::AdmobController::Banner(), nullptr);
    EXPECT_EQ(network->VisibleBanners(), (std::vector<std::string>{"ca-app-pub-3940256099942544/6300978111"}));
    engine::BannerView* first = lobby::AdmobController::Banner();
    StartScene();
    StartScene();
    EXPECT_EQ(lobby::AdmobController::Banner(), first);
    EXPECT_EQ(network->RequestCounts().BannerLoads, 1);
    EXPECT_EQ(network->initializations, 1);
    EXPECT_EQ(network->VisibleBanners().size(), 1u);
}

TEST_F(AdmobControllerTest, AFailedLoadFreesTheSlotForTheNextStart) {
    network->SetSettings({.FillRate = 0, .LoadLatencySeconds = 0});
    StartScene();
    EXPECT_EQ(lobby::AdmobController::Banner(), nullptr);
    EXPECT_TRUE(network->VisibleBanners().empty());
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());  // a missing banner is no message

    network->SetSettings({.FillRate = 1, .LoadLatencySeconds = 0});
    StartScene();
    EXPECT_NE(lobby::AdmobController::Banner(), nullptr);
    // One load failed and one succeeded; the failure does not make the controller initialise the
    // network again.
    EXPECT_EQ(network->RequestCounts().BannerLoads, 2);
    EXPECT_EQ(network->VisibleBanners().size(), 1u);
    EXPECT_EQ(network->initializations, 1);
}

// The banner belongs to the engine whose network made it: a later engine has none, initialises
// its own network and asks it for a fresh banner.
TEST_F(AdmobControllerTest, ALaterEngineStartsWithoutTheBanner) {
    StartScene();
    ASSERT_NE(lobby::AdmobController::Banner(), nullptr);
    {
        engine::Engine later;
        later.SetScreenSize({1080, 1920});
        EXPECT_EQ(lobby::AdmobController::Banner(), nullptr);
        EXPECT_FALSE(lobby::AdmobController::Initialised());
        auto owned = std::make_unique<CountingNetwork>(
            engine::FakeAdSettings{.FillRate = 1, .LoadLatencySeconds = 0});
        CountingNetwork* own = owned.get();
        engine::MobileAds::SetNetwork(std::move(owned));
        engine::GameObject::Create("Lobby")->AddComponent<lobby::AdmobController>();
        later.StepFrames(3);
        EXPECT_EQ(own->initializations, 1);
        EXPECT_EQ(own->VisibleBanners().size(), 1u);
    }
    EXPECT_EQ(network->RequestCounts().BannerLoads, 1);
    EXPECT_EQ(network->initializations, 1);
}

}  // namespace
