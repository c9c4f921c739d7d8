// Lays out one hint button per configured hint: copies of the model button under this view, in
// the order of the hints, each set up for the game. At its first frame it lays out the
// horizontal rows below it at once, so the buttons stand in place from the first drawn frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Game.h"
#include "game/Hint.h"

namespace morvik {

class HintButtonUniversal;

class HintsView : public engine::Component {
    ENGINE_COMPONENT(HintsView)

    engine::Handle<HintButtonUniversal> _hintPrefab;  // designer-set: the model button

    void Init(const std::shared_ptr<Game>& game, const std::vector<std::shared_ptr<HintSO>>& hints);
    // The buttons made by Init, in order.
    std::vector<HintButtonUniversal*> Buttons() const;

    void Start() override;

private:
    std::weak_ptr<Game> _game;
    std::vector<engine::Handle<HintButtonUniversal>> _buttons;
};

}  // namespace morvik
