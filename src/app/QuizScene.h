// The quiz: its scene builder from a level description and its pupil for the demo.
#pragma once

#include <string>

#include "app/MiniGames.h"

namespace ceria::app {

// The answer buttons of every quiz scene: no question of a packaged list has more answers.
inline constexpr int QUIZ_ANSWER_BUTTONS = 4;

void BuildQuizScene(engine::Scene& scene, const std::string& descriptionPath);
// Plays the quiz in the active scene to its end through taps at `pace` and reports the score
// line. At the perfect pace the third question gets one wrong try first, to show a mistake.
PupilOutcome PlayQuiz(engine::ScriptDriver& driver, PupilPace& pace);

}  // namespace ceria::app
