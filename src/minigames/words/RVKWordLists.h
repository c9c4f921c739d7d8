// The two ways a word scene hands its entries to the controller on the same object: a plain
// list of words, or a list of words with text and picture hints. Either acts at its created
// step, before the controller's first frame, so the controller starts with the configured list.
// A scene carries one of the two.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "minigames/words/types/WordWithHints.h"

namespace Ruvenka {

class RVKGameController;

// Words without hints. An empty `words` leaves the controller's list as it is.
class RVKWords : public engine::Component {
    ENGINE_COMPONENT(RVKWords)

public:
    engine::Handle<RVKGameController> gameController;
    std::vector<std::string> words;  // designer-set

    void Awake() override;
};

// Words with hints. The controller gets this component's own array, not a copy, so the entries
// it marks as played are marked here too.
class RVKWordsWithHints : public engine::Component {
    ENGINE_COMPONENT(RVKWordsWithHints)

public:
    bool showHintAtStart = false;  // designer-set
    float hintBonusLoss = 0.5f;
    std::shared_ptr<std::vector<Types::WordWithHints>> wordsWithHints =
        std::make_shared<std::vector<Types::WordWithHints>>();  // designer-set

    void Awake() override;
};

}  // namespace Ruvenka
