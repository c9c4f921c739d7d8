// Reward bundles: a designer-set list of resource amounts paid out in one call (some coins and
// one spin, say), and a small view that shows one entry of such a bundle.
//
// `RewardResourcesConfig::Collected` pays the entries in their order, each through
// `ResourcesService::ChangeResource`, so every entry is saved and announced on its own. The
// bundle finds the service again at every payout, so a bundle made before the services started
// still pays once they have.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "services/ResourcesService.h"

namespace morvik {

class RewardResourcesConfig : public IInjectFields {
public:
    // The ids and amounts of the bundle, in payout order.
    std::vector<ResourceData> Resources;

    // Pays every entry in order, from `source` (the element the coins fly from) or none.
    void Collected(engine::GameObject* source = nullptr);
    // The first entry with that id, or nullptr.
    const ResourceData* GetResource(std::string_view id) const;

    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    InjectField<ResourcesService> _resourcesService;
};

// Shows one entry of a bundle: its icon and its amount ("50" for 50.0).
class RewardResource : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(RewardResource)

    std::shared_ptr<RewardResourcesConfig> _config;  // designer-set
    std::string _resourceId;                         // designer-set
    engine::Handle<engine::Image> _iconImage;        // optional
    engine::Handle<engine::Text> _valueText;         // optional

    void Start() override;
    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    InjectField<ResourcesService> _resourcesService;
};

}  // namespace morvik
