// Hints: the logic a hint button runs on a game (Hint) and the designer asset that describes one
// button (HintSO).
//
// A concrete hint names its logic class, which equals its own class name; HintSO.LogicClass
// refers to a hint by that name, and the game looks hints up by it. A hint reads its asset but
// never changes it: the asset is written only through SetConfig. HintSO.TryBuy pays with coins
// for the asset's reward bundle: it changes nothing unless the coin balance covers the price
// (exactly the price is enough) and a bundle is configured.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/InjectService.h"
#include "game/GameTypes.h"
#include "services/ResourcesService.h"
#include "services/RewardResource.h"

namespace engine {
class GameObject;
}

namespace morvik {

class Game;

class HintSO : public IInjectFields {
public:
    // The player resource that counts the hints of this kind the player owns.
    std::string ResourceId;
    SpriteRef Icon;
    int32_t Price = 0;
    // Ad-paid uses allowed in one game; 0 disables the button.
    int32_t CountInOneGame = 0;
    std::string LogicClass;
    HintPriceType PriceType = HintPriceType::Ad;
    // What a purchase with TryBuy grants; may be none.
    std::shared_ptr<morvik::RewardResourcesConfig> RewardResourcesConfig;

    // Grants the bundle from `source` (the element the coins fly from) and takes the price from
    // "coin"; false, with nothing changed, when the coins are short or there is no bundle.
    bool TryBuy(engine::GameObject* source);

    void ListInjectFields(InjectFieldList& fields) override { fields.Add(_resourcesService); }

private:
    InjectField<ResourcesService> _resourcesService;
};

class Hint {
public:
    virtual ~Hint() = default;
    Hint(const Hint&) = delete;
    Hint& operator=(const Hint&) = delete;

    const std::shared_ptr<const HintSO>& HintSo() const { return _hintSo; }
    Hint& SetConfig(std::shared_ptr<const HintSO> hintSo);

    // The name HintSO.LogicClass uses for this hint: the concrete class's own name.
    virtual std::string_view LogicClass() const = 0;
    // Performs the hint; true when it did something.
    virtual bool Run(Game& game) = 0;
    virtual bool CanUse(Game& game);
    virtual void Destroy() {}

protected:
    Hint() = default;

private:
    std::shared_ptr<const HintSO> _hintSo;
};

}  // namespace morvik
