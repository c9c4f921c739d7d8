// A teacher's own question list in the whole game and in the checker tool: every fixture gets the
// same verdict from both, and each kind of list a teacher may serve (from a server on the loopback
// address) is played, or refused with the error panel, as the teacher would want.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <regex>
#include <thread>

#include "app/AppFixture.h"
#include "app/QuestionSources.h"
#include "engine/io/ContentFetch.h"
#include "engine/io/Files.h"
#include "minigames/quiz/PLMGameController.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunCommand.h"

#if defined(CERIA_QUESTIONS_BINARY) && defined(CERIA_SOURCE_DIR)

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::LoopbackHttpServer;

const std::string SAMPLES = std::string(CERIA_SOURCE_DIR) + "/tools/ceria-questions/samples";

struct CheckerVerdict {
    int status = -1;
    int asked = -1;  // questions the checker says can be asked
    std::string output;
};

CheckerVerdict Check(const std::string& source) {
    testing_support::CommandResult run = testing_support::RunCommand(std::string(CERIA_QUESTIONS_BINARY) + " check '" + source + "'");
    CheckerVerdict verdict{run.status, -1, run.output};
    std::smatch match;
    if (std::regex_search(run.output, match, std::regex(": ([0-9]+) of [0-9]+ questions can be asked")))
        verdict.asked = std::stoi(match[1]);
    else if (run.output.find("error: ") != std::string::npos)
        verdict.asked = 0;  // the list was not read at all
    return verdict;
}

class TeachersListTest : public testing_support::AppTest {
protected:
    ~TeachersListTest() override {
        ceria::app::SetQuestionSourceOverrides({});
        Pellamor::PLMGameController::ForgetFetchedLists();
    }

    Pellamor::PLMGameController* Controller() const {
        engine::GameObject* go = Find("GameController");
        return go ? go->GetComponent<Pellamor::PLMGameController>() : nullptr;
    }
    bool PanelUp() const {
        engine::GameObject* panel = Find("QuizCanvas/ListErrorPanel");
        return panel && panel->ActiveSelf();
    }
    std::string PanelText() const {
        engine::GameObject* label = Find("QuizCanvas/ListErrorPanel/Text");
        return label ? label->GetComponent<engine::Text>()->text : "";
    }

    // A fresh app whose first quiz level takes its list from `address`; "Mula" is pressed and
    // frames run until a question is asked or the error panel is up. A fetch runs on its own
    // thread, so the frames leave it real time; the bound is generous.
    void PlayFrom(const std::string& address) {
        RestartApp();
        ceria::app::SetQuestionSourceOverrides({{"QM_Game1", address}});
        Run("wait 3.5\npress Lobby/Hub/LevelScriptButton\nframes 2\npress Lobby/LevelScript/Viewport/Content/Button1\n"
            "wait 0.5\npress QuizCanvas/StartPanel/StartButton");
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < end && !Controller()->askingQuestion && !PanelUp()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Run("frames 1");
        }
    }
};

TEST_F(TeachersListTest, TheCheckerAndTheGameAgreeOnEveryFixture) {
    size_t fixtures = 0;
    for (const auto& file : std::filesystem::directory_iterator(SAMPLES)) {
        const std::string path = file.path().string();
        SCOPED_TRACE(path);
        const CheckerVerdict checked = Check(path);
        ASSERT_GE(checked.asked, 0) << checked.output;
        PlayFrom(path);
        Pellamor::PLMGameController* quiz = Controller();
        if (checked.asked == 0) {
            EXPECT_TRUE(PanelUp());
            EXPECT_FALSE(quiz->askingQuestion);
            EXPECT_EQ(checked.status, 1);
        } else {
            ASSERT_TRUE(quiz->askingQuestion) << PanelText();
            EXPECT_EQ(quiz->questions.size(), static_cast<size_t>(checked.asked));
            for (const Pellamor::Question& question : quiz->questions)
                EXPECT_NE(checked.output.find(question.question + "  (bonus"), std::string::npos) << question.question;
        }
        // "Can be played" means the game plays it.
        if (checked.status == 0) {
            EXPECT_TRUE(quiz->askingQuestion);
        }
        ++fixtures;
    }
    EXPECT_GE(fixtures, 10u) << "the fixtures are in " << SAMPLES;
}

TEST_F(TeachersListTest, EveryKindOfServedListIsPlayedOrShowsTheErrorPanel) {
    const std::string unreadable = "Senarai soalan ini tidak dapat dibaca.";
    const std::string nothing = "Senarai ini tiada soalan yang boleh dijawab.";
    const std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xb3\x09\x2c\xcd\xac\xb2\x03\x00", 18);
    auto sample = [](const char* name) { return *engine::Files::Read(SAMPLES + "/" + name); };
    struct Case {
        const char* path;
        LoopbackHttpServer::Route route;
        int asked;            // questions in play; 0: the error panel
        std::string panel;    // the panel's added line when it is up
        int checkerStatus;    // the checker's exit status
        std::string checker;  // what the checker says, and the game logs as its error when it asks nothing
    };
    const std::vector<Case> cases = {
        {"/defaults.xml", {.body = sample("no-time-bonus.xml")}, 2, "", 0, "2 of 2 questions can be asked"},
        {"/malformed.xml", {.body = "<Questions><record><Question>Dua"}, 0, unreadable, 1, "not well formed"},
        {"/doctype.xml", {.body = sample("doctype.xml")}, 0, unreadable, 1, "DOCTYPE"},
        {"/latin1.xml", {.body = sample("not-utf8.xml")}, 0, unreadable, 1, "not UTF-8"},
        {"/list.gz", {.body = gzip}, 0, unreadable, 1, "neither XML nor GIFT text: it is not UTF-8"},
        {"/notes.txt", {.body = sample("plain.txt")}, 0, unreadable, 1, "no question has an answer block"},
        {"/other-system.xml", {.body = sample("no-record.xml")}, 0, nothing, 1, "The list has no question at all"},
        {"/no-answers.xml", {.body = sample("no-answers.xml")}, 1, "", 1, "it has no answer list"},
        {"/all-wrong.xml", {.body = sample("all-wrong.xml")}, 1, "", 0, "none of its answers is marked right"},
        {"/huge.xml", {.streamBytes = engine::MAX_CONTENT_BYTES + (1u << 20)}, 0,
         "Senarai soalan terlalu besar (lebih daripada 8 MiB).", 1, "Too large: the answer is larger than 8 MiB"},
    };
    std::map<std::string, LoopbackHttpServer::Route> routes;
    for (const Case& c : cases) routes[c.path] = c.route;
    LoopbackHttpServer server(routes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CheckerVerdict checked = Check(server.Url(c.path));
        EXPECT_NE(checked.output.find(c.checker), std::string::npos) << checked.output;
        EXPECT_EQ(checked.status, c.checkerStatus) << checked.output;
        log.Clear();
        PlayFrom(server.Url(c.path));
        Pellamor::PLMGameController* quiz = Controller();
        if (c.asked == 0) {
            EXPECT_TRUE(PanelUp());
            EXPECT_FALSE(quiz->askingQuestion);
            EXPECT_EQ(PanelText(), "Soalan tidak dapat dimuatkan.\n" + c.panel);
            EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.checker));
            continue;
        }
        ASSERT_TRUE(quiz->askingQuestion) << PanelText();
        EXPECT_EQ(quiz->questions.size(), static_cast<size_t>(c.asked));
        // A list without times and bonuses plays at the level's, never at 0.
        for (const Pellamor::Question& question : quiz->questions) {
            EXPECT_EQ(question.time, quiz->questionDefaults.time);
            EXPECT_EQ(question.bonus, quiz->questionDefaults.bonus);
            EXPECT_GT(question.time, 0);
        }
        EXPECT_GT(quiz->timeLeft, 0);
        if (c.asked < 2) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "record 2 (line 7) is left out"));
        }
    }
}

// The one time limit holds for both: a server that never answers is given up on by the game and
// by the checker alike, and both say it was too slow (the pupil in Malay).
TEST_F(TeachersListTest, AServerThatIsTooSlowIsGivenUpOnByBothWithTheSameLimit) {
    LoopbackHttpServer server({{"/slow.xml", {.silent = true}}});
    auto checker = std::async(std::launch::async, [&] { return Check(server.Url("/slow.xml")); });
    PlayFrom(server.Url("/slow.xml"));
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(PanelText(), "Soalan tidak dapat dimuatkan.\nPelayan terlalu lambat menjawab (lebih daripada 10 saat).");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Too slow: no answer within 10 seconds"));
    const CheckerVerdict checked = checker.get();
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.output.find("Too slow: no answer within 10 seconds"), std::string::npos) << checked.output;
}

}  // namespace

#endif
