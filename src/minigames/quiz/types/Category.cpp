/*
 * Fills a category's questions through the shared reader and passes its warnings and fault to the
 * log.
 */
#include "minigames/quiz/types/Category.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "minigames/quiz/QuestionBank.h"

namespace Pellamor::Types {

void Category::LoadXml(const std::string& xmlText) {
    QuestionListRead read = ReadQuestionList(xmlText, /*answerButtons=*/-1);
    // Replaces the old list even on failure; a document that does not parse leaves it empty.
    questions = std::move(read.questions);
    for (const std::string& warning : read.warnings) engine::Log::Warning(warning);
    if (!read.ok) engine::Log::Error(DescribeFault(read));
}

}  // namespace Pellamor::Types
