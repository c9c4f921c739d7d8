// The quiz's plain records: a question with its answers, and a player. Value holders only; the
// question bank reads them from XML and the controller plays them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Ui.h"

namespace Pellamor::Types {

struct Answer {
    std::string answer;
    bool isCorrect = false;
};

struct Question {
    std::string question;
    std::shared_ptr<const engine::Sprite> image;
    // Absent when the record had no "Answers"; what such a question does is the controller's.
    std::optional<std::vector<Answer>> answers;
    std::string followup;
    float bonus = 0;
    float time = 0;

    size_t AnswerCount() const { return answers ? answers->size() : 0; }
};

struct Player {
    std::string name = "Player 1";
    engine::Handle<engine::Text> nameText;
    float score = 0;
    float scoreCount = 0;
    engine::Handle<engine::Text> scoreText;
    float lives = 3;
    engine::Handle<engine::Image> livesBar;
    engine::Color color = engine::Color::White();
};

}  // namespace Pellamor::Types
