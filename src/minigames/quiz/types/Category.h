// One category of the quiz's category wheel: a name, icon and colour for its slice, and its own
// question list, set in the scene or read by LoadXml (the quiz's reader, without the answer-count
// warning, which only the controller knows its buttons for). The wheel marks a category once it
// has been played and remembers the slice it made for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "minigames/quiz/types/Question.h"

namespace Pellamor::Types {

class Category : public engine::Component {
    ENGINE_COMPONENT(Category)

public:
    std::string categoryName;
    std::shared_ptr<const engine::Sprite> categoryIcon;
    engine::Color categoryColor = engine::Color::White();
    std::vector<Question> questions;
    bool alreadyUsed = false;
    engine::Handle<engine::GameObject> categoryObject;

    // Reads the XML document `xmlText` (its text, not a path) into `questions`; a faulty list
    // keeps the questions read before the fault, and the fault is an error line.
    void LoadXml(const std::string& xmlText);
};

}  // namespace Pellamor::Types
