// "Bacakan soalan": whether a game reads each new question aloud by itself.
//
// The choice is the pupil's, kept in the settings store under "SettingsReadQuestions" (1 on, 0
// off). Until the pupil chooses, it follows the level's school year: on for Year 1 and Year 2,
// whose pupils are still learning to read, off for the rest. One choice holds for every level,
// so a pupil who turned it off is not read to again on the next level.
#pragma once

#include <string_view>

namespace minigames {

inline constexpr std::string_view READ_QUESTIONS_KEY = "SettingsReadQuestions";

bool ReadQuestionsAloud(int year);
void SetReadQuestionsAloud(bool value);
// The switch's label for the current choice.
std::string_view ReadQuestionsLabel(bool on);

}  // namespace minigames
