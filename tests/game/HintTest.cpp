#include "game/Hint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

// Every change the service announces: (id, amount added, source element).
struct Change {
    std::string id;
    double amount;
    engine::GameObject* source;
    bool operator==(const Change&) const = default;
};

class HintSOTest : public testing_support::ServiceTest {
protected:
    // Listening starts only after both balances are set, so the set-up itself never shows up in
    // changes. The bundle's spin is not reset; the tests therefore check only the amount added,
    // not its balance.
    ResourcesService* StartResources(double coins) {
        auto* service = MakeService<ResourcesService>("ResourcesService", [](ResourcesService& s) {
            s._resourcesConfig = std::make_shared<ResourcesConfig>();
        });
        EXPECT_EQ(StartService(service), std::optional<bool>(true));
        service->SetResource("coin", coins, false);
        service->SetResource("hint_lamp", 0, false);  // the file of an earlier case may hold some
        service->OnChangeResource +=
            [this](const std::string& id, double v, engine::GameObject* src) {
                changes.push_back({id, v, src});
            };
        return service;
    }

    static std::shared_ptr<RewardResourcesConfig> Bundle() {
        auto bundle = std::make_shared<RewardResourcesConfig>();
        bundle->Resources = {{"hint_lamp", 3}, {"spin", 1}};
        return bundle;
    }

    std::vector<Change> changes;
};

TEST_F(HintSOTest, TryBuyNeedsTheWholePriceAndABundle) {
    struct Case {
        const char* name;
        double coins;
        int32_t price;
        bool withBundle;
        bool bought;
    };
    const std::vector<Case> cases = {
        {"exactly the price", 50, 50, true, true},   {"more than the price", 80, 50, true, true},
        {"a fraction short", 49.9, 50, true, false},  // the balance counts as an int: 49
        {"one coin short", 49, 50, true, false},     {"free", 0, 0, true, true},
        {"no bundle", 500, 50, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves the whole table, so entries of the previous case must go before the
        // next purchase.
        changes.clear();
        ResourcesService* resources = StartResources(c.coins);
        HintSO hint;
        hint.Price = c.price;
        if (c.withBundle) hint.RewardResourcesConfig = Bundle();
        engine::GameObject* button = Make("HintButton");

        EXPECT_EQ(hint.TryBuy(button), c.bought);
        // A free hint still announces its payment: the expected amount is then -0.0, which
        // compares equal to 0.0.
        if (c.bought) {
            // The bundle is granted first, from the button; the price is taken with no origin.
            EXPECT_EQ(changes,
                      (std::vector<Change>{{"hint_lamp", 3, button},
                                           {"spin", 1, button},
                                           {"coin", -static_cast<double>(c.price), nullptr}}));
            EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin"), c.coins - c.price);
            EXPECT_DOUBLE_EQ(resources->GetResourceValue("hint_lamp"), 3);
        } else {
            // A refusal must leave no trace: a grant followed by a refund would restore the
            // balance but fail here.
            EXPECT_TRUE(changes.empty());
            EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin"), c.coins);
        }
    }
}

TEST_F(HintSOTest, TryBuyWithoutTheServiceRefusesAndSaysWhy) {
    HintSO hint;
    // With a bundle set, the refusal cannot be put down to a lack of one.
    hint.RewardResourcesConfig = Bundle();
    EXPECT_FALSE(hint.TryBuy(nullptr));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ResourcesService"));
}

}  // namespace
}  // namespace morvik
