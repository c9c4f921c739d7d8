// The coins gathered in one game. Each collected reward is paid to the player at once through the
// resources service, and the module keeps the running total of this game: it is saved with the
// game and shown when the game ends, and OnChangeValue tells the game to save it again whenever it
// grows. The total saturates at the 32-bit limits instead of wrapping, since it can start from a
// value read out of a saved game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/IGameModule.h"
#include "services/ResourcesService.h"

namespace engine {
class GameObject;
}

namespace morvik {

class RewardResourceModule : public IGameModule {
public:
    RewardResourceModule(std::string id, int32_t value);

    const std::string& Id() const { return _id; }
    int32_t Value() const { return _value; }

    // The service the coins are paid through; without one only the total grows.
    void SetResourcesService(ResourcesService* service);
    // Adds to the total, pays `value` to the player from `fromTransform` (or no element), then
    // raises OnChangeValue with the new total.
    void IncResource(int32_t value, engine::GameObject* fromTransform);

    engine::CallbackList<int32_t> OnChangeValue;

    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void Destroy() override {}

private:
    std::string _id;
    int32_t _value;
    engine::Handle<ResourcesService> _resourcesService;
};

}  // namespace morvik
