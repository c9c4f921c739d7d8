/*
 * Checks the counter that keeps a game's total of one resource and passes each gain on to the
 * player's balance. The first test follows both numbers through a real ResourcesService, including
 * a gain made before the service is set; the second tests the total alone at the int32_t limits.
 */
#include "game/RewardResourceModule.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

class RewardResourceModuleTest : public testing_support::ServiceTest {};

TEST_F(RewardResourceModuleTest, CountsTheGameTotalAndPaysThePlayerAtOnce) {
    auto* resources = MakeService<ResourcesService>("ResourcesService", [](ResourcesService& s) {
        s._resourcesConfig = std::make_shared<ResourcesConfig>();
    });
    StartService(resources);
    resources->SetResource("coin", 10, false);
    std::vector<engine::GameObject*> sources;
    // Subscribed after the balance is set to 10, so only payments made by the module are recorded.
    resources->OnChangeResource +=
        [&](const std::string&, double, engine::GameObject* src) { sources.push_back(src); };

    RewardResourceModule coins("coin", 4);           // 4 gathered earlier in this game
    std::vector<std::pair<int32_t, double>> totals;  // (total, player's balance) when announced
    // Reading the balance inside the listener is what proves the order: announcing before paying
    // would give {6, 10} instead of {6, 11}.
    coins.OnChangeValue +=
        [&](int32_t total) { totals.emplace_back(total, resources->GetResourceValue("coin")); };
    coins.IncResource(1, nullptr);  // no service yet: only the total grows
    coins.SetResourcesService(resources);
    engine::GameObject* square = Make("Square");
    coins.IncResource(1, square);
    coins.IncResource(2, nullptr);

    // The total is 4 + 1 + 1 + 2 = 8, but the balance is 10 + 1 + 2 = 13: the gain made without a
    // service is not paid later.
    EXPECT_EQ(coins.Value(), 8);
    EXPECT_DOUBLE_EQ(resources->GetResourceValue("coin"), 13);
    EXPECT_EQ(sources, (std::vector<engine::GameObject*>{square, nullptr}));
    // Each change is announced once the player has been paid.
    EXPECT_EQ(totals, (std::vector<std::pair<int32_t, double>>{{5, 10}, {6, 11}, {8, 13}}));
}

TEST_F(RewardResourceModuleTest, TheTotalSaturatesInsteadOfWrapping) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    // The last two sums fit the range and must come out exact, even from max + min.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases = {
        {max - 1, 5, max}, {min + 1, -5, min}, {max, min, -1}, {-3, 3, 0}};
    for (const auto& [start, added, expected] : cases) {
        RewardResourceModule coins("coin", start);
        coins.IncResource(added, nullptr);
        EXPECT_EQ(coins.Value(), expected) << start << " + " << added;
    }
}

}  // namespace
}  // namespace morvik
