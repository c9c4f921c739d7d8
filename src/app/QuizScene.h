// The quiz: its scene builder from a level description and its pupil for the demo.
#pragma once

#include <optional>
#include <string>

#include "app/MiniGames.h"

namespace engine {
class GameObject;
}

namespace ceria::app {

// The answer buttons of every quiz scene: no question of a packaged list has more answers.
inline constexpr int QUIZ_ANSWER_BUTTONS = 4;

void BuildQuizScene(engine::Scene& scene, const std::string& descriptionPath);
// Plays the quiz in the active scene to its end through taps at `pace` and reports the score
// line. At the perfect pace the third question gets one wrong try first, to show a mistake.
PupilOutcome PlayQuiz(engine::ScriptDriver& driver, PupilPace& pace);

// What a pupil sees of the quiz in the loaded scenes (none without one): whether a question is
// asked, the right answers so far, and the button of the first right answer still open.
struct QuizGlance {
    bool asking = false;
    int correctAnswers = 0;
    const engine::GameObject* rightAnswer = nullptr;
};
std::optional<QuizGlance> GlanceAtQuiz();

}  // namespace ceria::app
