// Every quiz level reads on a phone: each level's scene is built as the game builds it, and the
// sizes it chose are measured against every question and answer that level can ask, so that a
// long text is caught where it would be clipped or shrunk below a readable size.
#include <gtest/gtest.h>

#include "app/MiniGames.h"
#include "app/QuizScene.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/Ui.h"
#include "minigames/quiz/PLMGameController.h"
#include "minigames/quiz/types/Category.h"
#include "support/EngineFixture.h"

namespace ceria::app {
namespace {

constexpr int READABLE = 60;

class QuizLookTest : public testing_support::EngineTest {};

// Whether `text` at the label's size fits its rectangle in at most `maxLines` lines.
::testing::AssertionResult Fits(const engine::Text& label, const std::string& text, int maxLines) {
    engine::TextMeasurer& measurer = engine::TextMeasurer::Current();
    const engine::Vec2 box = label.Owner()->Rect().sizeDelta;
    const engine::Vec2 needed = measurer.Measure(text, label.fontSize, label.fontStyle, box.x);
    const float lines = needed.y / measurer.Measure("A", label.fontSize, label.fontStyle, 0).y;
    if (needed.x <= box.x && needed.y <= box.y && lines <= static_cast<float>(maxLines) + 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" needs " << needed.x << " x " << needed.y << " at "
                                         << label.fontSize << " in " << box.x << " x " << box.y;
}

TEST_F(QuizLookTest, EveryLevelsQuestionsAnswersPictureAndTitleFitAtAReadableSize) {
    const std::vector<std::string> paths = LevelDescriptions("quiz");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        engine.Scenes().SetBuildList({{"Scenes/QuizLook.scene", [path](engine::Scene& s) { BuildQuizScene(s, path); }}});
        engine::Scene* scene = engine.Scenes().LoadSceneNow("QuizLook");
        ASSERT_NE(scene, nullptr);
        std::vector<const Pellamor::Question*> asked;
        for (const Pellamor::Question& q : scene->Find("GameController")->GetComponent<Pellamor::PLMGameController>()->questions)
            asked.push_back(&q);
        if (engine::GameObject* categories = scene->Find("Categories"))
            for (const auto& child : categories->Children())
                for (const Pellamor::Question& q : child->GetComponent<Pellamor::Types::Category>()->questions)
                    asked.push_back(&q);
        ASSERT_FALSE(asked.empty());

        const auto* question = scene->Find("QuizCanvas/QuestionPanel/Text")->GetComponent<engine::Text>();
        EXPECT_GE(question->fontSize, READABLE);
        for (int i = 1; i <= QUIZ_ANSWER_BUTTONS; ++i)
            EXPECT_GE(scene->Find("QuizCanvas/Answer" + std::to_string(i) + "/Text")->GetComponent<engine::Text>()->fontSize,
                      READABLE);
        const auto* answer = scene->Find("QuizCanvas/Answer1/Text")->GetComponent<engine::Text>();
        for (const Pellamor::Question* q : asked) {
            EXPECT_TRUE(Fits(*question, q->question, 8));
            if (!q->answers) continue;
            for (const Pellamor::Answer& a : *q->answers) EXPECT_TRUE(Fits(*answer, a.answer, 2));
        }

        const engine::RectTransform& picture = scene->Find("QuizCanvas/QuestionPanel/Image")->Rect();
        const engine::Vec2 panel = scene->Find("QuizCanvas/QuestionPanel")->Rect().sizeDelta;
        EXPECT_GE(panel.x * (picture.anchorMax.x - picture.anchorMin.x), 300);
        EXPECT_GE(panel.y * (picture.anchorMax.y - picture.anchorMin.y), 300);

        const auto* title = scene->Find("QuizCanvas/Title")->GetComponent<engine::Text>();
        EXPECT_TRUE(Fits(*title, title->text, 1));
    }
}

}  // namespace
}  // namespace ceria::app
