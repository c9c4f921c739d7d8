/*
 * Checks paying out a bundle of rewards and showing one of its entries. The bundle is not handed a
 * service; it binds to the one registered for injection, so a test that pays must have run
 * StartResources first. Payments are observed through the service's two event lists, the view
 * through the image and text it fills.
 */
#include "services/RewardResource.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

class RewardResourceTest : public testing_support::ServiceTest {
protected:
    void SetUp() override { StartResources(); }
    void StartResources() {
        auto config = std::make_shared<ResourcesConfig>();
        config->ResourcesDouble = {{"coin", coinSprite, 0}, {"spin", nullptr, 0}};
        service = MakeService<ResourcesService>(
            "ResourcesService", [&](ResourcesService& s) { s._resourcesConfig = config; });
        StartService(service);
        // Coin appears twice with different amounts, which lets tests tell the first match (50)
        // from the later entry (5) and from a merged sum (55).
        bundle->Resources = {{"coin", 50}, {"spin", 1}, {"coin", 5}};
    }

    ResourcesService* service = nullptr;
    std::shared_ptr<RewardResourcesConfig> bundle = std::make_shared<RewardResourcesConfig>();
    SpriteRef coinSprite = std::make_shared<engine::Sprite>(engine::Sprite{"icons/coin.svg"});
};

TEST_F(RewardResourceTest, CollectedPaysEveryEntryInOrderEachOneSavedAndAnnounced) {
    engine::GameObject* chest = Make("Chest");
    std::vector<std::string> seen;
    service->OnChangeResource += [&](const std::string& id, double v, engine::GameObject* src) {
        seen.push_back(engine::Format("change {0} {1} {2}", id, v, src == chest));
    };
    service->OnUserUpdate += [&](const std::string& id, double v, engine::GameObject*) {
        seen.push_back(engine::Format("update {0} {1}", id, v));
    };
    bundle->Collected(chest);
    // Coin starts from 0, so its totals run 50 and then 50 + 5 = 55. The pairs alternate because
    // an entry's change finishes, update included, before the next entry is paid.
    EXPECT_EQ(seen, (std::vector<std::string>{"change coin 50 True", "update coin 50",
                                              "change spin 1 True", "update spin 1",
                                              "change coin 5 True", "update coin 55"}));
}

// The engine has no resources service yet.
class RewardResourceWithoutServiceTest : public RewardResourceTest {
protected:
    void SetUp() override {}
};

TEST_F(RewardResourceWithoutServiceTest, CollectedLogsTheMissingBindingAndPaysNothing) {
    bundle->Collected();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Fail bind fields"));
    StartResources();  // reads what a payment would have saved
    EXPECT_EQ(service->GetResourceValue("coin"), 0.0);
}

TEST_F(RewardResourceTest, GetResourceFindsTheFirstEntryOfAnId) {
    ASSERT_NE(bundle->GetResource("coin"), nullptr);
    EXPECT_EQ(bundle->GetResource("coin")->Value, 50.0);
    // The id comparison is case-sensitive, and no match gives null.
    EXPECT_EQ(bundle->GetResource("Coin"), nullptr);
}

TEST_F(RewardResourceTest, ViewShowsTheIconAndTheAmountOfItsEntry) {
    auto* icon = Make("Icon")->AddComponent<engine::Image>();
    auto* label = Make("Label")->AddComponent<engine::Text>();
    // The sprite is set only in the service's configuration and the amount only in the bundle, so
    // the view has to combine both. Of the two coin entries it shows the first.
    Make("Reward")->AddConfigured<RewardResource>([&](RewardResource& r) {
        r._config = bundle;
        r._resourceId = "coin";
        r._iconImage = icon;
        r._valueText = label;
    });
    Frames(1);
    EXPECT_EQ(icon->sprite, coinSprite);
    EXPECT_EQ(label->text, "50");
}

TEST_F(RewardResourceTest, ViewWithAnIdMissingFromTheBundleLogsAndShowsNothing) {
    auto* label = Make("Label")->AddComponent<engine::Text>();
    // A marker text: finding it again after the frame shows that the label was not even cleared.
    label->text = "before";
    Make("Reward")->AddConfigured<RewardResource>([&](RewardResource& r) {
        r._config = bundle;
        r._resourceId = "gem";
        r._valueText = label;
    });
    Frames(1);
    EXPECT_TRUE(log.Contains("RewardResource: Not find RewardResourcesConfig for id = gem"));
    EXPECT_EQ(label->text, "before");
}

}  // namespace
}  // namespace morvik
