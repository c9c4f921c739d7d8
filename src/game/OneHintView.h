// Sets up a hint button placed by hand in the scene with the hint chosen for that place.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/Game.h"
#include "game/Hint.h"

namespace morvik {

class OneHintView : public engine::Component {
    ENGINE_COMPONENT(OneHintView)

    std::shared_ptr<HintSO> _hintSo;  // designer-set

    // The hint button on the same element gets this hint for `game`.
    void Init(const std::shared_ptr<Game>& game);
};

}  // namespace morvik
