// Where a quiz level takes its question list from when a teacher points it elsewhere: the
// optional file "QuestionSources.json" in the app data folder maps scene names to an address
// (an http or https URL, or a file path), and overrides given for one run (`--questions
// SCENE=ADDRESS`) win over the file. A level without an entry uses its packaged list.
#pragma once

#include <map>
#include <string>

namespace ceria::app {

inline constexpr const char* QUESTION_SOURCES_FILE = "QuestionSources.json";

// The address for `sceneName`; empty when the packaged list is used. A damaged file is one
// error line and counts as absent.
std::string QuestionSourceFor(const std::string& sceneName);

// Replaces the overrides for this run.
void SetQuestionSourceOverrides(std::map<std::string, std::string> overrides);
// Parses "SCENE=ADDRESS"; false when there is no "=" or either side is empty.
bool ParseQuestionSourceOverride(const std::string& text, std::string& scene, std::string& address);

}  // namespace ceria::app
