// The quiz read aloud, end to end in the app: the voice the start scene makes, the question's
// speaker, "Bacakan soalan" following the level's school year until the pupil switches it, the
// voice falling silent on the pause, and every voice control hidden when there is no voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/AppFixture.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/speech/Speech.h"
#include "minigames/quiz/PLMGameController.h"
#include "minigames/shared/ReadAloud.h"

namespace {

using engine::speech::SpeechVoice;

struct Heard {
    size_t samples = 0;
    int peak = 0;  // the loudest sample, 0 to 32767
};

// The samples of a 16-bit WAV file the voice wrote.
Heard Listen(const std::string& path) {
    Heard heard;
    const auto wav = engine::Files::Read(path);
    if (!wav || wav->size() < 44) return heard;
    heard.samples = (wav->size() - 44) / 2;
    for (size_t at = 44; at + 1 < wav->size(); at += 2) {
        const auto value = static_cast<int16_t>(static_cast<uint8_t>((*wav)[at]) |
                                                (static_cast<uint8_t>((*wav)[at + 1]) << 8));
        heard.peak = std::max(heard.peak, std::abs(static_cast<int>(value)));
    }
    return heard;
}

class QuizVoiceTest : public testing_support::AppTest {
protected:
    ~QuizVoiceTest() override { Pellamor::PLMGameController::ForgetFetchedLists(); }

    SpeechVoice* Voice() const { return SpeechVoice::Find(); }
    Pellamor::PLMGameController* Controller() const {
        engine::GameObject* go = Find("GameController");
        return go ? go->GetComponent<Pellamor::PLMGameController>() : nullptr;
    }
    // Start-up, then the quiz scene up to its start panel, the voice recording into the test's
    // folder.
    void OpenQuiz(const std::string& scene) {
        Run("wait 3.5\nexpect-scene QM_StartMenu");
        ASSERT_NE(Voice(), nullptr);
        Voice()->recordFolder = voiceFolder;
        engine->Scenes().LoadScene(scene);
        Run("wait 1\nexpect-scene " + scene + "\nexpect-active QuizCanvas/StartPanel");
    }
    // Lets the voice's worker finish what was asked, then one frame for the voice to start it.
    void LetTheVoiceSpeak() {
        Voice()->speech->WaitIdle();
        Run("frames 1");
    }
    std::string Recording(int number) const { return voiceFolder + "/voice-" + std::to_string(number) + ".wav"; }

    std::string voiceFolder = data.String() + "/voice";
};

#ifdef CERIA_HAS_VOICE
// A Year 1 quiz reads each question by itself: non-silent speech, longer for a longer question;
// the pause silences it; the speaker reads the question again on a tap.
TEST_F(QuizVoiceTest, AYearOneQuestionIsReadByItselfAndALongerOneLastsLonger) {
    OpenQuiz("QM_Game1");
    Pellamor::PLMGameController* quiz = Controller();
    ASSERT_NE(quiz, nullptr);
    const auto answers = [] {
        return std::vector<Pellamor::Answer>{{"5", true}, {"6", false}, {"7", false}, {"8", false}};
    };
    quiz->questions = {
        {"Berapakah 2 + 3?", nullptr, answers(), "", 100, 30},
        {"Ali ada 2 biji epal. Ibu memberi Ali 3 biji epal lagi. Berapakah jumlah epal Ali sekarang?",
         nullptr, answers(), "", 100, 30}};
    quiz->randomizeQuestions = false;
    quiz->sortQuestions = false;
    Run("press QuizCanvas/StartPanel/StartButton\nwait 1");
    ASSERT_TRUE(quiz->askingQuestion);
    LetTheVoiceSpeak();
    EXPECT_TRUE(Voice()->IsSpeaking());
    const Heard shortOne = Listen(Recording(1));
    EXPECT_GT(shortOne.samples, 0u);
    EXPECT_GT(shortOne.peak, 1000) << "the question was read in silence";

    Run("press QuizCanvas/PauseButton\nframes 1");
    EXPECT_TRUE(quiz->isPaused);
    EXPECT_FALSE(Voice()->IsSpeaking());
    Run("press QuizCanvas/PausePanel/ResumeButton\nframes 1");

    quiz->SkipQuestion();
    Run("wait 1.5");
    ASSERT_TRUE(quiz->askingQuestion);
    LetTheVoiceSpeak();
    const Heard longOne = Listen(Recording(2));
    EXPECT_GT(longOne.peak, 1000);
    EXPECT_GT(longOne.samples, shortOne.samples * 2) << "a question three times as long is read as fast";

    Run("press QuizCanvas/SpeakButton");
    LetTheVoiceSpeak();
    EXPECT_EQ(Listen(Recording(3)).samples, longOne.samples) << "the speaker reads the question shown";
}

// Past Year 2 the questions wait for the speaker, until the pupil switches "Bacakan soalan" on,
// which then holds for the pupil on every level.
TEST_F(QuizVoiceTest, AYearFourQuizReadsOnlyOnceThePupilSwitchesItOn) {
    OpenQuiz("QM_Game10");
    Run("expect-text QuizCanvas/StartPanel/ReadAloudSwitch \"Bacakan soalan: Tidak\"\n"
        "press QuizCanvas/StartPanel/StartButton\nwait 1");
    ASSERT_TRUE(Controller()->askingQuestion);
    LetTheVoiceSpeak();
    EXPECT_FALSE(Voice()->IsSpeaking());
    EXPECT_EQ(Voice()->RecordedCount(), 0);

    engine->Scenes().LoadScene("QM_Game10");
    Run("wait 1\npress QuizCanvas/StartPanel/ReadAloudSwitch\nframes 1\n"
        "expect-text QuizCanvas/StartPanel/ReadAloudSwitch \"Bacakan soalan: Ya\"\n"
        "press QuizCanvas/StartPanel/StartButton\nwait 1");
    LetTheVoiceSpeak();
    EXPECT_EQ(Voice()->RecordedCount(), 1);
    EXPECT_GT(Listen(Recording(1)).peak, 1000);
    EXPECT_TRUE(minigames::ReadQuestionsAloud(1) && minigames::ReadQuestionsAloud(4));
}
#endif

// With a voice that cannot speak the speaker and the switch are hidden and nothing is read.
TEST_F(QuizVoiceTest, WithoutAVoiceTheVoiceControlsAreHidden) {
    Run("wait 3.5\nexpect-scene QM_StartMenu");
    ASSERT_NE(Voice(), nullptr);
    Voice()->speech = std::make_shared<engine::speech::SpeechCache>(nullptr);
    Voice()->recordFolder = voiceFolder;
    engine->Scenes().LoadScene("QM_Game1");
    Run("wait 1\nexpect-scene QM_Game1");
    EXPECT_FALSE(Find("QuizCanvas/StartPanel/ReadAloudSwitch")->ActiveSelf());
    Run("press QuizCanvas/StartPanel/StartButton\nwait 1");
    EXPECT_FALSE(Find("QuizCanvas/SpeakButton")->ActiveSelf());
    EXPECT_TRUE(Controller()->askingQuestion);
    EXPECT_FALSE(Voice()->IsSpeaking());
    EXPECT_FALSE(engine::Files::IsFile(Recording(1)));
}

}  // namespace
