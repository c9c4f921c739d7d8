// The quiz controller in a small scene made here: answer buttons, the timer, two players, the
// end panels; the scoring, turns, limit, high score and download paths.
#include "minigames/quiz/PLMGameController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/Settings.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace Pellamor {
namespace {

using engine::GameObject;

// Tests call Build with their questions and then drive the controller through its public methods,
// stepping frames where it has to wait. The quiz pointer refers to the controller of the latest
// Build, so a test that builds twice sees the new one.
class ControllerTest : public testing_support::EngineTest {
protected:
    // Downloaded lists are kept for the whole process, so they are dropped here; otherwise a later
    // test asking for the same address could get this one's list.
    ~ControllerTest() override { PLMGameController::ForgetFetchedLists(); }

    static GameObject* Labelled(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name, parent);
        GameObject::Create("Text", go)->AddComponent<engine::Text>();
        return go;
    }

    // A scene "QM_Test" with `players` players, four answer buttons, a timer and end panels.
    void Build(int players, std::function<void(PLMGameController&)> configure) {
        engine.Scenes().SetBuildList({{"Scenes/QM_Test.scene", [=, this](engine::Scene& scene) {
            GameObject* canvas = scene.CreateRoot("Canvas");
            GameObject* timer = GameObject::Create("TimerIcon", canvas);
            GameObject::Create("Bar", timer)->AddComponent<engine::Image>();
            GameObject::Create("Text", timer)->AddComponent<engine::Text>();
            GameObject* panel = Labelled(canvas, "QuestionPanel");
            panel->AddComponent<engine::Button>();
            // Starts hidden, so finding it active later shows that the controller opened it.
            Labelled(panel, "Followup")->SetActive(false);
            GameObject::Create("ButtonContinue", panel);
            GameObject* end = GameObject::Create("Victory", canvas);
            GameObject* scores = GameObject::Create("ScoreTexts", end);
            GameObject::Create("TextTitle", end)->AddComponent<engine::Text>();
            GameObject::Create("TextScore", scores)->AddComponent<engine::Text>();
            GameObject::Create("TextHighScore", scores)->AddComponent<engine::Text>();
            GameObject* rows = GameObject::Create("Players", scores);
            GameObject::Create("TextResult", end)->AddComponent<engine::Text>();
            GameObject* errorPanel = Labelled(canvas, "ListError");
            GameObject* go = scene.CreateRoot("GameController");
            go->SetTag("GameController");
            go->AddConfigured<PLMGameController>([&](PLMGameController& c) {
                c.questionObject = panel;
                // One panel serves as both the victory and the game over panel, so a test has to
                // tell the endings apart by the texts on it, such as its title.
                c.victoryCanvas = end;
                c.gameOverCanvas = end;
                c.xmlLoadErrorCanvas = errorPanel;
                // Without shuffling, answer i stands on button i and the questions come in list
                // order, so ChooseAnswer(0) is the right answer to a question made by Q.
                c.randomizeAnswers = false;
                c.randomizeQuestions = false;
                for (int i = 0; i < 4; ++i) {
                    GameObject* button = Labelled(canvas, "Answer" + std::to_string(i));
                    button->AddComponent<engine::Button>();
                    c.answerObjects.emplace_back(button);
                }
                for (int i = 0; i < players; ++i) {
                    GameObject* row = GameObject::Create("Row" + std::to_string(i), rows);
                    row->AddComponent<engine::Text>();
                    GameObject::Create("Score", row)->AddComponent<engine::Text>();
                    GameObject::Create("WinnerIcon", row);
                    Player p;
                    p.name = "P" + std::to_string(i + 1);
                    // Player i has the name "P" plus i + 1 and a result row at the same index. The
                    // result text is checked against these names.
                    c.players.push_back(p);
                }
                c.numberOfPlayers = players;
                // Comes last so that a test can add its questions and override the settings made
                // above.
                configure(c);
            });
        }}});
        engine.Scenes().LoadSceneNow("QM_Test");
        quiz = engine.Scenes().GetActiveScene()->Find("GameController")->GetComponent<PLMGameController>();
        // These frames bring the controller to its first question; several tests expect
        // askingQuestion to be true straight after Build.
        Frames(3);
    }

    // The text is made from the bonus, so Q(60) and Q(61) can be told apart. The follow-up decides
    // how the quiz goes on: with a text it moves on by itself, while an empty one waits for the
    // continue button.
    static Question Q(float bonus, float time = 10, std::string followup = "") {
        Question q;
        q.question = "Q" + engine::ToText(bonus);
        q.bonus = bonus;
        q.time = time;
        q.followup = std::move(followup);
        q.answers = std::vector<Answer>{{"a", true}, {"b", false}, {"c", false}, {"d", false}};
        return q;
    }

    PLMGameController* quiz = nullptr;
};

TEST_F(ControllerTest, WrongTriesHalveTheBonusThenCostALife) {
    Build(1, [](PLMGameController& c) { c.questions = {Q(100, 10, "x"), Q(100, 10, "x")}; });
    ASSERT_TRUE(quiz->askingQuestion);
    quiz->ChooseAnswer(1);
    // The first wrong try halves 100 to 50 and leaves the question open; the second one takes the
    // bonus to 0, costs a life and closes it.
    EXPECT_FLOAT_EQ(quiz->bonus, 50);
    EXPECT_FALSE(quiz->answerObjects[1]->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(quiz->askingQuestion);
    quiz->ChooseAnswer(2);
    EXPECT_FLOAT_EQ(quiz->bonus, 0);
    EXPECT_FLOAT_EQ(quiz->players[0].lives, 2);
    EXPECT_FALSE(quiz->askingQuestion);
    Frames(120);  // a follow-up text moves on after half a second
    ASSERT_TRUE(quiz->askingQuestion);
    quiz->ChooseAnswer(1);
    // The new question starts again from its full bonus, so one wrong try followed by the right
    // answer earns 100 / 2 = 50.
    quiz->ChooseAnswer(0);
    EXPECT_FLOAT_EQ(quiz->players[0].scoreCount, 50) << "a correct answer after one wrong try";
}

TEST_F(ControllerTest, TwoPlayersInTurnsAndAnEmptyFollowupWaitsForContinue) {
    Build(2, [](PLMGameController& c) { c.questions = {Q(10), Q(10), Q(10)}; });
    ASSERT_TRUE(quiz->askingQuestion);
    EXPECT_EQ(quiz->currentPlayer, 0);
    quiz->ChooseAnswer(1);  // one wrong try ends the question with two players
    EXPECT_FALSE(quiz->askingQuestion);
    EXPECT_TRUE(quiz->questionObject->Find("Followup")->ActiveSelf());
    Frames(120);
    EXPECT_FALSE(quiz->askingQuestion) << "waits for the continue button";
    // Does what the continue button is waited for. The turn passes to the second player with the
    // next question.
    quiz->SkipQuestion();
    Frames(120);
    ASSERT_TRUE(quiz->askingQuestion);
    EXPECT_EQ(quiz->currentPlayer, 1);
}

TEST_F(ControllerTest, TimerLabelRoundsHalvesToEvenAndATimeOutCostsALife) {
    Build(1, [](PLMGameController& c) { c.questions = {Q(10, 3)}; });
    auto* label = engine::Engine::Current().Scenes().GetActiveScene()->Find("Canvas/TimerIcon/Text")->GetComponent<engine::Text>();
    // The extra sixtieth is used up by the one frame stepped next, so the label is written at
    // exactly 2.5. Halves rounded up would give 3 here. The 3.5 below must give 4, which rules out
    // plain cutting off.
    quiz->timeLeft = 2.5f + 1.0f / 60;
    Frames(1);
    EXPECT_EQ(label->text, "2");
    quiz->timeLeft = 3.5f + 1.0f / 60;
    Frames(1);
    EXPECT_EQ(label->text, "4");
    // At 60 frames a second the remaining 3.5 seconds take 210 frames, so 250 are enough for the
    // time to run out.
    Frames(250);
    EXPECT_FLOAT_EQ(quiz->players[0].lives, 2);
    EXPECT_FALSE(quiz->askingQuestion);
}

TEST_F(ControllerTest, TheLimitEndsInVictoryAndOnlyABetterScoreIsStored) {
    // The key is the scene's name followed by "HighScore". It is stored before the scene loads,
    // with a value that the two answers beat by just one point: 60 + 61 = 121.
    engine::Settings::SetFloat("QM_TestHighScore", 120);
    Build(1, [](PLMGameController& c) {
        c.questions = {Q(60, 10, "x"), Q(61, 10, "x"), Q(70, 10, "x")};
        // The third question is there to show that the limit ends the game: had it been asked and
        // answered, the score would be 191.
        c.questionLimit = 2;
        c.questionsPerGroup = 1;
    });
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(quiz->askingQuestion) << i;
        quiz->ChooseAnswer(0);
        Frames(120);
    }
    EXPECT_TRUE(quiz->isGameOver);
    // The counter ends one past the limit of 2, although two questions were answered.
    EXPECT_EQ(quiz->questionLimitCount, 3);
    EXPECT_FLOAT_EQ(quiz->players[0].score, 121);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("QM_TestHighScore"), 121);
    GameObject* end = quiz->victoryCanvas.Get();
    EXPECT_EQ(end->Find("TextTitle")->GetComponent<engine::Text>()->text, "Tahniah");
    EXPECT_EQ(end->Find("ScoreTexts/TextHighScore")->GetComponent<engine::Text>()->text, "Skor Tertinggi 121");
    EXPECT_EQ(end->Find("TextResult")->GetComponent<engine::Text>()->text, "P1 wins with 121 points!");
}

TEST_F(ControllerTest, PlayerCountRoundsHalvesToEvenAndIsClamped) {
    Build(3, [](PLMGameController& c) { c.questions = {Q(10)}; });
    quiz->SetNumberOfPlayers(2.5f);
    EXPECT_EQ(quiz->numberOfPlayers, 2);
    quiz->SetNumberOfPlayers(3.5f);
    // The order of the steps shows here: 3.5 is first rounded to 4 and then cut to the three
    // players there are, while the group size still follows the 4.
    EXPECT_EQ(quiz->numberOfPlayers, 3) << "4 clamped to the three configured";
    EXPECT_EQ(quiz->questionsPerGroup, 8) << "the group keeps the unclamped count";
}

TEST_F(ControllerTest, ADownloadErrorShowsItsTextAndAFetchedListIsKeptForTheProcess) {
    const std::string list = "<Quiz><record><Question>Web</Question><Answers><Answer a='true'>1</Answer>"
                             "<Answer a='false'>2</Answer></Answers><Followup>x</Followup><Bonus>5</Bonus><Time>9</Time></record></Quiz>";
    auto server = std::make_unique<testing_support::LoopbackHttpServer>(
        std::map<std::string, testing_support::LoopbackHttpServer::Route>{{"/list.xml", {.status = 200, .body = list}}});
    auto waitReal = [this](Pellamor::PLMGameController*& c) {
        for (int i = 0; i < 300 && !c->askingQuestion && !c->ListFailed(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frames(1);
        }
    };
    Build(1, [&](PLMGameController& c) { c.xmlWebAddress = server->Url("/gone.xml"); });
    waitReal(quiz);
    EXPECT_TRUE(quiz->ListFailed());
    GameObject* panel = quiz->xmlLoadErrorCanvas.Get();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->Find("Text")->GetComponent<engine::Text>()->text, "Question list can't be found (404)");

    Build(1, [&](PLMGameController& c) { c.xmlWebAddress = server->Url("/list.xml"); });
    waitReal(quiz);
    ASSERT_TRUE(quiz->askingQuestion);
    EXPECT_EQ(quiz->questions[0].question, "Web");
    // The server is gone: a second start in this process does not fetch again.
    const std::string address = server->Url("/list.xml");
    server.reset();
    Build(1, [&](PLMGameController& c) { c.xmlWebAddress = address; });
    Frames(3);
    EXPECT_TRUE(quiz->askingQuestion);
    EXPECT_EQ(quiz->questions[0].question, "Web");
}

}  // namespace
}  // namespace Pellamor
