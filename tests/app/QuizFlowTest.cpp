// The quiz end to end: from the lobby's button into "QM_Game1", a whole game played by the
// quiz's pupil through taps, the stored high score, and back to the lobby with "Kembali".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/AppFixture.h"
#include "app/QuestionSources.h"
#include "app/QuizScene.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "minigames/quiz/PLMCategorySelector.h"
#include "minigames/quiz/PLMGameController.h"

namespace {

using engine::GameObject;

// The destructor runs after each test, also when an ASSERT has returned early. Its call is static,
// so it needs no controller, and it runs even when the test never reached a quiz scene.
class QuizFlowTest : public testing_support::AppTest {
protected:
    ~QuizFlowTest() override { Pellamor::PLMGameController::ForgetFetchedLists(); }

    // Looks the controller up afresh in the active scene and gives null when the scene, the object
    // or the component is absent. The pointer belongs to that scene, so ask again after a scene
    // change instead of keeping it.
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
        "wait 1\nexpect-scene QM_StartMenu\nexpect-active Lobby/LevelScript");
}

// The pause button stops the question's countdown behind the pause panel; "Sambung" goes on.
TEST_F(QuizFlowTest, ThePauseButtonHoldsTheCountdownUntilSambung) {
    Run("wait 3.5\nexpect-scene QM_StartMenu");
    engine->Scenes().LoadScene("QM_Game1");
    Run("wait 1\nexpect-scene QM_Game1\npress QuizCanvas/StartPanel/StartButton\nwait 1");
    Pellamor::PLMGameController* quiz = Controller();
    ASSERT_TRUE(quiz && quiz->askingQuestion);
    Run("press QuizCanvas/PauseButton\nframes 1\nexpect-active QuizCanvas/PausePanel");
    EXPECT_TRUE(quiz->isPaused);
    const float atPause = quiz->timeLeft;
    Run("wait 3");
    EXPECT_EQ(quiz->timeLeft, atPause);
    Run("press QuizCanvas/PausePanel/ResumeButton\nwait 1");
    EXPECT_FALSE(quiz->isPaused);
    EXPECT_FALSE(Find("QuizCanvas/PausePanel")->ActiveSelf());
    EXPECT_LT(quiz->timeLeft, atPause - 0.9f);
}

// The category wheel: it shows on the start panel with the chosen category's slice under the
// pointer, "Mula" starts the quiz on that category's list, "Seterusnya" spins on to the other
// category, and its game ends on the wheel's own victory panel.
TEST_F(QuizFlowTest, TheWheelChoosesACategoryAndEachCategoryIsOneGame) {
    Run("wait 3.5\nexpect-scene QM_StartMenu");
    // The scene is loaded by name, not through the lobby's buttons, and only once start-up has
    // reached the lobby, so the two scene loads do not overlap.
    engine->Scenes().LoadScene("QM_GameCampur");
    Run("wait 2\nexpect-scene QM_GameCampur\nexpect-active QuizCanvas/StartPanel/CategoryWheel");
    auto* wheel = engine->Scenes().GetActiveScene()->Find("QuizCanvas/StartPanel")->GetComponent<Pellamor::PLMCategorySelector>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->categories.size(), 2u);
    std::vector<std::string> played;
    for (int game = 0; game < 2; ++game) {
        // The round number is also the category's index: the wheel is expected to offer the first
        // category at the start and the second after "Seterusnya".
        Pellamor::Types::Category* chosen = wheel->categories[static_cast<size_t>(game)].Get();
        // Ten is the least the round needs, since it must end with ten correct answers.
        ASSERT_GE(chosen->questions.size(), 10u) << chosen->categoryName;
        // The chosen slice stands straight up, under the pointer.
        GameObject* slice = chosen->categoryObject.Get();
        const GameObject* turning = slice->Parent();
        // Rotations are local, so the slice's angle on the screen is the sum over itself and the
        // two objects above it. The remainder folds whole turns to the nearest zero: 720 gives 0
        // and 359.995 gives -0.005, where a plain modulo would leave 359.995 and fail.
        float turn = slice->Rect().RotationZ() + turning->Rect().RotationZ() + turning->Parent()->Rect().RotationZ();
        EXPECT_NEAR(std::remainder(turn, 360.0f), 0, 0.01f) << chosen->categoryName;
        EXPECT_EQ(slice->Find("Text")->GetComponent<engine::Text>()->text, chosen->categoryName);
        Run("press QuizCanvas/StartPanel/StartButton\nwait 1");
        Pellamor::PLMGameController* quiz = Controller();
        ASSERT_TRUE(quiz->askingQuestion) << err.str();
        std::vector<std::string> texts, asked;
        for (const auto& q : chosen->questions) texts.push_back(q.question);
        for (const auto& q : quiz->questions) asked.push_back(q.question);
        // Sorting both lists makes the comparison blind to the order of asking, while a missing,
        // foreign or doubled question still shows.
        std::sort(texts.begin(), texts.end());
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, texts) << "the quiz plays the chosen category's list";
        played.push_back(chosen->categoryName);
        // Play the game through with the right answers.
        for (int step = 0; step < 200 && !quiz->isGameOver; ++step) {
            // Each step answers an open question, or skips on once the continue button is visible,
            // or else only waits for the game to move by itself.
            if (quiz->askingQuestion) {
                const auto& answers = *quiz->questions[static_cast<size_t>(quiz->currentQuestion)].answers;
                for (size_t i = 0; i < answers.size(); ++i)
                    if (answers[i].isCorrect) quiz->ChooseAnswer(static_cast<int>(i));
            } else if (GameObject* next = quiz->questionObject->Find("ButtonContinue"); next->ActiveInHierarchy()) {
                quiz->SkipQuestion();
            }
            // The wait lets the game advance between steps; 200 steps of 0.2 cap a round at 40, so
            // a stuck game fails the count below instead of looping forever.
            Run("wait 0.2");
        }
        Run("wait 0.5");
        // A count carried over from the first round would read 20 in the second.
        EXPECT_EQ(quiz->correctAnswers, 10) << "each category's game counts its own ten";
        if (game == 0) {
            Run("expect-active QuizCanvas/VictoryPanel\npress QuizCanvas/VictoryPanel/NextButton\nwait 2\n"
                "expect-active QuizCanvas/StartPanel");
            // ActiveSelf reads the slice's own flag, so a hidden parent would not be enough to
            // pass.
            EXPECT_FALSE(slice->ActiveSelf()) << "a played category's slice is gone";
        }
    }
    Run("expect-active QuizCanvas/FinalVictoryPanel\nexpect-text QuizCanvas/FinalVictoryPanel/TextTitle Tahniah");
    // Sorted because either category may come first; playing one of them twice would still fail.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<std::string>{"Tambah", "Tolak"}));
}

// The picture question: shown in close-up, opened in the viewer by tapping the question, and
// revealed whole after the answer.
TEST_F(QuizFlowTest, APictureOpensInTheViewerAndIsRevealedAfterTheAnswer) {
    Run("wait 3.5\npress Lobby/Hub/LevelScriptButton\nframes 2\npress Lobby/LevelScript/Viewport/Content/Button1\nwait 0.5\nexpect-scene QM_Game1");
    Pellamor::PLMGameController* quiz = Controller();
    ASSERT_NE(quiz, nullptr);
    // Must happen before the start button is pressed: with the picture question alone in the list,
    // it is the one asked, and index 0 names it from here on.
    std::erase_if(quiz->questions, [](const Pellamor::Question& q) { return !q.image; });
    ASSERT_EQ(quiz->questions.size(), 1u) << "the packaged list has its picture question";
    EXPECT_EQ(quiz->questions[0].image->path, "Images/epal.svg");
    // Set before the start so that the close-up uses it: a zoom of 60 puts the picture's lower
    // left corner at offset -60, -60.
    quiz->imageCloseupZoom = 60;
    Run("press QuizCanvas/StartPanel/StartButton\nwait 1\nexpect-active QuizCanvas/QuestionPanel/Image");
    GameObject* picture = quiz->imageObject.Get();
    EXPECT_EQ(picture->Rect().OffsetMin(), engine::Vec2(-60, -60)) << "the close-up shows the middle";
    EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite, quiz->questions[0].image);

    Run("press QuizCanvas/QuestionPanel\nwait 0.3\nexpect-active QuizCanvas/LargerImage/Image");
    GameObject* viewer = engine->Scenes().GetActiveScene()->Find("QuizCanvas/LargerImage/Image");
    EXPECT_EQ(viewer->GetComponent<engine::Image>()->sprite, quiz->questions[0].image);
    engine::Vec2 corners[4];
    viewer->Rect().GetWorldCorners(corners);
    const engine::Vec2 screen = engine->ScreenSize();
    // Corners 0 and 2 are opposite, so checking one against zero and the other against the screen
    // size covers the whole upright rectangle.
    EXPECT_TRUE(corners[0].x >= 0 && corners[0].y >= 0 && corners[2].x <= screen.x && corners[2].y <= screen.y)
        << "the viewer's picture is on the screen";
    Run("press QuizCanvas/LargerImage/CloseButton\nwait 0.3");
    // ActiveInHierarchy also counts a hidden parent, so closing may hide the panel around the
    // picture.
    EXPECT_FALSE(viewer->ActiveInHierarchy());

    const auto& answers = *quiz->questions[0].answers;
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].isCorrect) quiz->ChooseAnswer(static_cast<int>(i));
    Run("wait 2");
    // Both offsets at zero mean the picture fills its anchors exactly, with the 60 of the close-up
    // gone.
    EXPECT_EQ(picture->Rect().OffsetMin(), engine::Vec2(0, 0)) << "the reveal shows the whole picture";
    EXPECT_EQ(picture->Rect().OffsetMax(), engine::Vec2(0, 0));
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
    // "Kembali" leads back to the path screen the level was opened from.
    Run("press QuizCanvas/ListErrorPanel/MenuButton\nwait 1\nexpect-active Lobby/LevelScript\npress Lobby/LevelScript/Viewport/Content/Button1\nwait 0.5\n"
        "press QuizCanvas/StartPanel/StartButton\nwait 1");
    ceria::app::SetQuestionSourceOverrides({});
    EXPECT_FALSE(Controller()->askingQuestion);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Bonus is not a whole number"));
}

}  // namespace
