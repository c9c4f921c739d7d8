// Shared ground for the menu and widget tests: the service fixture (fresh engine, captured log,
// own app folder, empty settings and injection registry) plus the frame driver and a started
// resources service with "coin", "spin" and "hint" configured, and a root canvas to build under.
#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "frame/Updater.h"
#include "services/ResourcesService.h"
#include "services/ServiceTestSupport.h"

namespace testing_support {

class MenusTest : public ServiceTest {
protected:
    MenusTest() {
        Make("Updater")->AddComponent<morvik::Updater>();
        canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Starts the resources service; `coins` is the starting balance of "coin".
    morvik::ResourcesService* StartResources(double coins = 0) {
        auto config = std::make_shared<morvik::ResourcesConfig>();
        config->ResourcesDouble = {
            {"coin", coinSprite, coins}, {"spin", spinSprite, 0}, {"hint", hintSprite, 0}};
        resources = MakeService<morvik::ResourcesService>(
            "ResourcesService", [&](morvik::ResourcesService& s) { s._resourcesConfig = config; });
        StartService(resources);
        return resources;
    }

    morvik::SpriteRef coinSprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"icons/coin.svg", {64, 64}});
    morvik::SpriteRef spinSprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"icons/spin.svg", {64, 64}});
    morvik::SpriteRef hintSprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"icons/hint.svg", {64, 64}});
    engine::GameObject* canvas = nullptr;
    morvik::ResourcesService* resources = nullptr;
};

}  // namespace testing_support
