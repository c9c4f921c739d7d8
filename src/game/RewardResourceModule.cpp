/*
 * Keeps a clamped running total of a reward and forwards each amount to the resources service.
 */
#include "game/RewardResourceModule.h"

#include <algorithm>
#include <limits>

namespace morvik {

RewardResourceModule::RewardResourceModule(std::string id, int32_t value)
    : _id(std::move(id)), _value(value) {}

void RewardResourceModule::SetResourcesService(ResourcesService* service) {
    _resourcesService = engine::Handle<ResourcesService>(service);
}

void RewardResourceModule::IncResource(int32_t value, engine::GameObject* fromTransform) {
    const int64_t total = static_cast<int64_t>(_value) + value;
    // The sum is made in 64 bits, where two 32-bit values cannot overflow: 2147483640 plus 10 is
    // stored as 2147483647, while the service still receives 10.
    _value = static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    if (ResourcesService* service = _resourcesService.Get())
        service->ChangeResource(_id, value, fromTransform);
    OnChangeValue.Invoke(_value);
}

}  // namespace morvik
