#include "minigames/quiz/types/Category.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "minigames/quiz/QuestionFormats.h"

namespace Pellamor::Types {

void Category::LoadXml(const std::string& xmlText, const QuestionDefaults& defaults) {
    ListReview review = ReviewQuestionList(xmlText, {.answerButtons = -1, .defaults = defaults});
    LogReview(review);
    if (const std::string fault = review.Fault(); !fault.empty()) engine::Log::Error(fault);
    questions = std::move(review.playable);
}

}  // namespace Pellamor::Types
