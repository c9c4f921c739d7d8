/*
 * Pays a bundle by passing its entries one at a time to the resource service, and fills an icon
 * and a text from one entry of such a bundle. The view only reads the bundle and never pays it.
 */
#include "services/RewardResource.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace morvik {

void RewardResourcesConfig::Collected(engine::GameObject* source) {
    InjectService::BindFields(this);
    // Without the service the binding has already logged why; nothing can be paid.
    if (!_resourcesService) return;
    // Listeners run inside each call, so none of them may add or remove entries of this bundle
    // during the loop.
    for (const ResourceData& entry : Resources)
        _resourcesService->ChangeResource(entry.Id, entry.Value, source);
}

const ResourceData* RewardResourcesConfig::GetResource(std::string_view id) const {
    auto found = std::find_if(Resources.begin(), Resources.end(),
                              [id](const ResourceData& r) { return r.Id == id; });
    return found == Resources.end() ? nullptr : &*found;
}

void RewardResource::Start() {
    InjectService::BindFields(this);
    // A missing bundle and an unknown id end in the same error line.
    const ResourceData* entry = _config ? _config->GetResource(_resourceId) : nullptr;
    if (!entry) {
        engine::Log::Error("RewardResource: Not find RewardResourcesConfig for id = " +
                           _resourceId);
        return;
    }
    if (_iconImage && _resourcesService)
        _iconImage->sprite = _resourcesService->GetResourceSprite(_resourceId);
    if (_valueText) _valueText->text = engine::ToText(entry->Value);
}

}  // namespace morvik
