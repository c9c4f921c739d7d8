/*
 * Checks lookup by name, path and tag against objects that must be passed over: inactive ones, and
 * ones already marked for destruction. A single test builds the objects with repeated names, so
 * each result shows which candidate won.
 */
#include "engine/core/SceneLookup.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, LookupsFindOnlyActiveLivingObjectsByTrailingNamesAndTag) {
    GameObject* hidden = Make("Panel");
    GameObject* hiddenBar = Make("Bar", Make("TimerIcon", hidden));
    hiddenBar->SetTag("Music");
    hidden->SetActive(false);  // everything below an inactive object is out of reach

    GameObject* kept = Make("Keep");
    kept->SetTag("Music");
    kept->DontDestroyOnLoad();
    GameObject* timer = Make("TimerIcon", Make("Hud"));
    GameObject* bar = Make("Bar", timer);
    GameObject* otherBar = Make("Bar");
    GameObject* dying = Make("Dying");
    dying->SetTag("Music");
    // Destruction waits for the end of the frame, but lookups must skip the object from this point
    // on; no frame runs before the checks.
    GameObject::Destroy(dying);

    EXPECT_EQ(FindByName("TimerIcon/Bar"), bar);
    EXPECT_EQ(FindByName("Hud/TimerIcon/Bar"), bar);
    EXPECT_EQ(FindByName("Bar"), bar);  // depth first, scenes in load order
    EXPECT_EQ(FindByName("Other/Bar"), nullptr);
    EXPECT_EQ(FindByName(""), nullptr);
    EXPECT_EQ(FindByName("Dying"), nullptr);
    EXPECT_EQ(FindWithTag("Music"), kept);
    EXPECT_EQ(FindAllWithTag("Music"), std::vector<GameObject*>{kept});

    // The timer takes its child "Bar" with it, so after the frame the next match is the root
    // object of that name.
    GameObject::Destroy(timer);
    Frames(1);
    EXPECT_EQ(FindByName("Bar"), otherBar);
}

}  // namespace
}  // namespace engine
