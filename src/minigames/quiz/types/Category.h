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
#include "minigames/quiz/QuestionFormats.h"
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

    // Reads the list `xmlText` (its text, not a path; any format the question bank reads) into
    // `questions`: the questions its review takes, with `defaults` for a missing time or bonus.
    // A list that cannot be read or holds nothing to ask leaves no question and an error line.
    void LoadXml(const std::string& xmlText, const QuestionDefaults& defaults = {});
};

}  // namespace Pellamor::Types
