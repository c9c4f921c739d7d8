// The matching game's pair lists, placed beside the controller on its object: pictures whose
// names are their partners' texts, or pairs of texts. Each hands its own array (not a copy) to
// the controller when created, before the controller's first frame picks the kind in play.
#pragma once

#include "engine/core/Component.h"
#include "minigames/matching/DLVGameController.h"

namespace Dolvane {

class DLVPairsImageText : public engine::Component {
    ENGINE_COMPONENT(DLVPairsImageText)

public:
    SpritePairs pairs = std::make_shared<std::vector<SpriteRef>>();

    void Awake() override;
};

class DLVPairsTextText : public engine::Component {
    ENGINE_COMPONENT(DLVPairsTextText)

public:
    TextPairs pairsTextText = std::make_shared<std::vector<Types::PairTextText>>();

    void Awake() override;
};

}  // namespace Dolvane
