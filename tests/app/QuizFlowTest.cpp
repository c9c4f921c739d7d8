// The quiz end to end: from the lobby's button into "QM_Game1", a whole game played by the
// quiz's pupil through taps, the stored high score, and back to the lobby with "Kembali".
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/QuestionSources.h"
#include "app/QuizScene.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "minigames/quiz/PLMGameController.h"

namespace {

class QuizFlowTest : public testing_support::AppTest {
protected:
    ~QuizFlowTest() override { Pellamor::PLMGameController::ForgetFetchedLists(); }

    Pellamor::PLMGameController* Controller() {
        engine::Scene* scene = engine->Scenes().GetActiveScene();
        engine::GameObject* go = scene ? scene->Find("GameController") : nullptr;
        return go ? go->GetComponent<Pellamor::PLMGameController>() : nullptr;
    }
};

TEST_F(QuizFlowTest, APupilPlaysAWholeQuizFromTheLobbyAndGoesBack) {
    driver->SetScreenshotFolder(data.String());
    driver->SetScreenshotWriter([](const std::string&) { return true; });
    Run("wait 3.5\nexpect-scene QM_StartMenu\npress Lobby/Hub/LevelScriptButton\nframes 2\npress Lobby/LevelScript/Viewport/Content/Button1\nwait 0.5\nexpect-scene QM_Game1\n"
        "expect-active QuizCanvas/StartPanel\nexpect-text QuizCanvas/StartPanel/Title \"Kuiz Tambah\"");
    ceria::app::PupilOutcome outcome = ceria::app::PlayQuiz(*driver, perfect);
    ASSERT_TRUE(outcome.finished) << err.str();
    Pellamor::PLMGameController* quiz = Controller();
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(quiz->isGameOver);
    EXPECT_EQ(quiz->questionLimitCount, 11) << "the eleventh ask ends a game of ten";
    EXPECT_EQ(quiz->correctAnswers, 10);
    const float score = quiz->players[0].score;
    EXPECT_GT(score, 0);
    EXPECT_EQ(outcome.score, "Skor " + engine::ToText(score));
    EXPECT_EQ(engine::Settings::GetFloat("QM_Game1HighScore", -1), score);
    Run("expect-text QuizCanvas/VictoryPanel/TextTitle Tahniah\npress QuizCanvas/VictoryPanel/MenuButton\n"
        "wait 1\nexpect-scene QM_StartMenu");
}

// A teacher's list that is missing shows the error panel; one that does not read is logged and
// asks nothing. Either way no question appears.
TEST_F(QuizFlowTest, ATeachersListThatCannotBePlayedAsksNothing) {
    const std::string broken = data.String() + "/teacher.xml";
    ASSERT_TRUE(engine::Files::WriteAtomic(broken, "<Quiz><record><Bonus>lima</Bonus></record></Quiz>"));
    ceria::app::SetQuestionSourceOverrides({{"QM_Game1", data.String() + "/missing.xml"}});
    Run("wait 3.5\npress Lobby/Hub/LevelScriptButton\nframes 2\npress Lobby/LevelScript/Viewport/Content/Button1\nwait 0.5\npress QuizCanvas/StartPanel/StartButton\nwait 1\n"
        "expect-active QuizCanvas/ListErrorPanel");
    EXPECT_FALSE(Controller()->askingQuestion);
    auto* shown = engine->Scenes().GetActiveScene()->Find("QuizCanvas/ListErrorPanel/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(shown->text, "Soalan tidak dapat dimuatkan.\nQuestion list can't be found");

    ceria::app::SetQuestionSourceOverrides({{"QM_Game1", broken}});
    Run("press QuizCanvas/ListErrorPanel/MenuButton\nwait 1\npress Lobby/Hub/LevelScriptButton\nframes 2\npress Lobby/LevelScript/Viewport/Content/Button1\nwait 0.5\n"
        "press QuizCanvas/StartPanel/StartButton\nwait 1");
    ceria::app::SetQuestionSourceOverrides({});
    EXPECT_FALSE(Controller()->askingQuestion);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Bonus is not a whole number"));
}

}  // namespace
