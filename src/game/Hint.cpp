/*
 * Trades coins for a hint asset's reward bundle and gives a hint shared ownership of its read-only
 * asset.
 */
#include "game/Hint.h"

#include "engine/core/Log.h"

namespace morvik {

namespace {
constexpr std::string_view CoinId = "coin";
}

bool HintSO::TryBuy(engine::GameObject* source) {
    // HintSO has no start-up step that binds its fields, so each purchase binds them before Get is
    // called.
    InjectService::BindFields(this);
    ResourcesService* resources = _resourcesService.Get();
    if (!resources) return false;
    if (resources->GetResourceValueInt(CoinId) < Price || !RewardResourcesConfig) return false;
    RewardResourcesConfig->Collected(source);
    resources->ChangeResource(CoinId, -static_cast<double>(Price), nullptr);
    return true;
}

Hint& Hint::SetConfig(std::shared_ptr<const HintSO> hintSo) {
    _hintSo = std::move(hintSo);
    return *this;
}

bool Hint::CanUse(Game& /*game*/) {
    return true;
}

}  // namespace morvik
