// The quiz's pupil: it reads the question on the screen the way a child who knows the sums
// does, taps an answer (the right one, or a wrong one still open when its pace says so), taps
// "Teruskan" when the game waits for it, and reads the score on the end panel. On a level with
// the category wheel it goes on with "Seterusnya" until the last category's end.
#include <vector>

#include "app/QuizScene.h"

#include "app/Pupil.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/script/ScriptDriver.h"
#include "minigames/quiz/PLMGameController.h"

namespace ceria::app {

namespace {

Pellamor::PLMGameController* FindController() { return FindInLoadedScenes<Pellamor::PLMGameController>(); }

std::string TapAt(const engine::ScriptDriver& driver, const engine::GameObject* target) {
    engine::Vec2 at = driver.ToReference(target->Rect().WorldCenter());
    return engine::Format("tap {0} {1}", at.x, at.y);
}

// The buttons of the correct (or, with `wrong`, the incorrect) answers that are still open.
std::vector<int> AnswersToTap(const Pellamor::PLMGameController& quiz, bool wrong) {
    std::vector<int> open;
    if (quiz.currentQuestion < 0 || quiz.currentQuestion >= static_cast<int>(quiz.questions.size())) return open;
    const Pellamor::Question& question = quiz.questions[static_cast<size_t>(quiz.currentQuestion)];
    for (size_t i = 0; i < question.AnswerCount() && i < quiz.answerObjects.size(); ++i) {
        const engine::GameObject* button = quiz.answerObjects[i].Get();
        auto* ui = button ? button->GetComponent<engine::Button>() : nullptr;
        if ((*question.answers)[i].isCorrect != wrong && ui && ui->IsInteractable()) open.push_back(static_cast<int>(i));
    }
    return open;
}

// The answer the pupil taps: a wrong one when the pace (or, at the perfect pace, the showing
// of a mistake) asks for one and one is open, else the first right one; -1 if none.
int AnswerToTap(const Pellamor::PLMGameController& quiz, PupilPace& pace, bool showMistake) {
    const bool wrong = pace.IsPerfect() ? showMistake : !pace.DecidesRight();
    if (wrong) {
        std::vector<int> open = AnswersToTap(quiz, true);
        if (!open.empty()) return open[static_cast<size_t>(pace.PickWrong(static_cast<int>(open.size())))];
    }
    std::vector<int> right = AnswersToTap(quiz, false);
    return right.empty() ? -1 : right.front();
}

const engine::GameObject* ActivePanel(const Pellamor::PLMGameController& quiz) {
    for (auto* panel : {&quiz.victoryCanvas, &quiz.gameOverCanvas})
        if (panel->Get() && panel->Get()->ActiveInHierarchy()) return panel->Get();
    return nullptr;
}

}  // namespace

std::optional<QuizGlance> GlanceAtQuiz() {
    const Pellamor::PLMGameController* quiz = FindController();
    if (!quiz) return std::nullopt;
    QuizGlance glance{.asking = quiz->askingQuestion, .correctAnswers = quiz->correctAnswers};
    const std::vector<int> right = AnswersToTap(*quiz, false);
    if (quiz->askingQuestion && !right.empty()) glance.rightAnswer = quiz->answerObjects[static_cast<size_t>(right.front())].Get();
    return glance;
}

PupilOutcome PlayQuiz(engine::ScriptDriver& driver, PupilPace& pace) {
    auto run = [&driver](const std::string& script) { return driver.RunText(script) == 0; };
    bool ok = run("wait 0.5\nscreenshot 01-quiz-start\npress QuizCanvas/StartPanel/StartButton\nwait 0.6");
    int asked = 0;
    bool shotQuestion = false, shotAnswer = false, shotWrong = false, thought = false;
    const engine::GameObject* panel = nullptr;
    // One game per category on a level with the category wheel: "Seterusnya" leads back to it.
    for (int game = 0; ok; ++game) {
        for (int step = 0; ok && step < 400; ++step) {
            Pellamor::PLMGameController* quiz = FindController();
            if (!quiz) return {};
            if (quiz->isGameOver && ActivePanel(*quiz)) break;
            engine::GameObject* next = quiz->questionObject ? quiz->questionObject->Find("ButtonContinue") : nullptr;
            // The pupil thinks before a tap and then looks again: the question may have timed out.
            const bool aboutToTap = quiz->askingQuestion || (next && next->ActiveInHierarchy());
            if (aboutToTap && !thought) {
                ok = run(pace.Think());
                thought = true;
                continue;
            }
            thought = false;
            if (quiz->askingQuestion) {
                if (!shotQuestion) ok = run("wait 0.3\nscreenshot 02-quiz-question");
                shotQuestion = true;
                const bool showMistake = asked == 2 && quiz->mistakeCount == 0;
                const int index = AnswerToTap(*quiz, pace, showMistake);
                if (index < 0) break;
                const bool wrong = !(*quiz->questions[static_cast<size_t>(quiz->currentQuestion)].answers)[static_cast<size_t>(index)].isCorrect;
                if (!wrong) ++asked;
                ok = ok && run(TapAt(driver, quiz->answerObjects[static_cast<size_t>(index)].Get()) + "\nwait 0.3");
                if (wrong && !shotWrong) ok = ok && run("screenshot 03-quiz-wrong-try");
                shotWrong = shotWrong || wrong;
            } else if (next && next->ActiveInHierarchy()) {
                if (!shotAnswer) ok = run("wait 0.3\nscreenshot 04-quiz-answered");
                shotAnswer = true;
                ok = ok && run(TapAt(driver, next) + "\nwait 0.3");
            } else {
                ok = run("wait 0.2");
            }
        }
        ok = ok && run(engine::Format("wait 1\nscreenshot 05-quiz-end-{0}", game + 1));
        Pellamor::PLMGameController* quiz = FindController();
        panel = quiz ? ActivePanel(*quiz) : nullptr;
        const engine::GameObject* onward = panel ? panel->Find("NextButton") : nullptr;
        if (!ok || !onward || !onward->ActiveInHierarchy()) break;
        ok = run(TapAt(driver, onward) + engine::Format("\nwait 2\nscreenshot 06-quiz-wheel-{0}\n", game + 2) +
                 "press QuizCanvas/StartPanel/StartButton\nwait 0.6");
    }
    if (!ok || !panel) return {};
    const engine::GameObject* line = panel->Find("ScoreTexts/TextScore");
    auto* label = line ? line->GetComponent<engine::Text>() : nullptr;
    return {true, label ? label->text : std::string()};
}

}  // namespace ceria::app
