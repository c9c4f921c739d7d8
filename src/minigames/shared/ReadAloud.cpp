#include "minigames/shared/ReadAloud.h"

#include "engine/io/Settings.h"

namespace minigames {

bool ReadQuestionsAloud(int year) {
    const bool young = year == 1 || year == 2;
    return engine::Settings::GetInt(READ_QUESTIONS_KEY, young ? 1 : 0) != 0;
}

void SetReadQuestionsAloud(bool value) {
    engine::Settings::SetInt(READ_QUESTIONS_KEY, value ? 1 : 0);
    engine::Settings::Save();
}

std::string_view ReadQuestionsLabel(bool on) { return on ? "Bacakan soalan: Ya" : "Bacakan soalan: Tidak"; }

}  // namespace minigames
