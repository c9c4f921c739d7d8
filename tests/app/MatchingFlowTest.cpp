// The matching game end to end, as a pupil plays it: from the lobby into a level, taps of real
// pointer input on the cards, a pause during the wait before the next level, the end panel with
// its stored high score and the way back to the lobby; and the demo's pupil on every level.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/Matching.h"
#include "app/MatchingLevels.h"
#include "app/MiniGames.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "minigames/matching/DLVGameController.h"

namespace {

using Dolvane::DLVGameController;
using engine::GameObject;

class MatchingFlowTest : public testing_support::AppTest {
protected:
    DLVGameController* Controller() {
        GameObject* holder = engine->Scenes().GetActiveScene()->Find("GameController");
        return holder ? holder->GetComponent<DLVGameController>() : nullptr;
    }
    std::string Tap(const GameObject& card) {
        engine::Vec2 point = driver->ToReference(card.Rect().WorldCenter());
        return engine::Format("tap {0} {1}\nwait 0.1\n", point.x, point.y);
    }
    // Taps the next open pair; false when none is open.
    bool MatchNextPair() {
        auto pair = ceria::app::NextMatchingPair();
        if (!pair) return false;
        const std::string second = Tap(*pair->second);
        Run(Tap(*pair->first) + second);
        return true;
    }
};

TEST_F(MatchingFlowTest, APupilPlaysMonthsAndDaysFromTheLobbyWithAPauseBeforeTheNextLevel) {
    Run("wait 3\nexpect-scene QM_StartMenu\npress Lobby/Hub/LevelScriptMatchButton\nframes 2\n"
        "press Lobby/LevelScriptMatch/Viewport/Content/Button1\nwait 0.5\n"
        "expect-scene QM_GameTextText\nexpect-text Game/LevelText \"Tahap 1\"");
    DLVGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->pairsType, "TextText");
    EXPECT_EQ(controller->pairsTextText->size(), 19u);

    // A wrong pair first: both cards shake and the clock loses 3 seconds.
    auto pair = ceria::app::NextMatchingPair();
    ASSERT_TRUE(pair);
    GameObject* wrong = nullptr;
    for (const auto& child : controller->secondGroup->Children())
        if (child->ActiveSelf() && !controller->IsMatch(*pair->first, *child)) wrong = child.get();
    ASSERT_NE(wrong, nullptr);
    const float before = controller->timeLeft;
    Run(Tap(*pair->first) + Tap(*wrong));
    EXPECT_LT(controller->timeLeft, before - 3);
    EXPECT_GT(controller->timeLeft, before - 3.5f);  // the taps themselves take a few frames
    EXPECT_EQ(wrong->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, "PairWrong");

    while (controller->pairsLeft > 1) ASSERT_TRUE(MatchNextPair());
    // The last pair of level 1, then the pause button before the 0.5 s wait is over.
    ASSERT_TRUE(MatchNextPair());
    Run("press Game/PauseButton\nwait 2\nexpect-active Game/PausePanel\n"
        "expect-text Game/LevelText \"Tahap 1\"\npress Game/PausePanel/SambungButton\nwait 0.6\n"
        "expect-text Game/LevelText \"Tahap 2\"");
    EXPECT_EQ(controller->pairsLeft, 7);

    for (int moves = 0; moves < 40 && !controller->isGameOver; ++moves)
        if (!MatchNextPair()) Run("wait 0.3");
    Run("wait 1.5\nexpect-active Game/VictoryPanel\n"
        "expect-text Game/VictoryPanel/TextTitle Tahniah\n"
        "expect-text Game/VictoryPanel/ScoreTexts/TextScore \"Skor 2850\"\n"
        "expect-text Game/VictoryPanel/ScoreTexts/TextHighScore \"Skor Tertinggi 2850\"\n"
        // Three levels of 5, 7 and 7 pairs, no level of a single pair at the end, and the
        // caption names the last level played.
        "expect-text Game/LevelText \"Tahap 3\"");
    EXPECT_EQ(controller->currentLevel, 3);
    EXPECT_EQ(engine::Settings::GetFloat("QM_GameTextTextHighScore"), 2850);

    Run("press Game/VictoryPanel/KembaliButton\nwait 1\nexpect-scene QM_StartMenu");
}

TEST_F(MatchingFlowTest, TheDemoPupilFinishesEveryMatchingLevelWithFullMarks) {
    driver->SetScreenshotFolder(data.String() + "/shots");
    driver->SetScreenshotWriter([](const std::string&) { return true; });
    Run("wait 3");
    for (const std::string& path : ceria::app::LevelDescriptions(ceria::app::MATCHING_LEVELS_FOLDER)) {
        std::optional<ceria::app::MatchingLevel> level = ceria::app::LoadMatchingLevel(path);
        ASSERT_TRUE(level) << path;
        SCOPED_TRACE(level->scene);
        engine->Scenes().LoadScene(level->scene);
        Run("wait 0.2\nexpect-scene " + level->scene);
        ceria::app::PupilOutcome outcome = ceria::app::PlayMatchingScene(*driver, perfect);
        const size_t pairs = level->IsPictureLevel() ? level->pictures.size() : level->pairs.size();
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.score, "Skor " + engine::ToText(level->bonusPerPair * static_cast<float>(pairs)));
    }
}

// The equal-fractions level, third on the matching screen, pairs pictures with names.
TEST_F(MatchingFlowTest, TheEqualFractionsLevelPairsPicturesWithNames) {
    Run("wait 3\nexpect-scene QM_StartMenu");
    engine->Scenes().LoadScene("QM_GameTextText3");
    Run("wait 0.5\nexpect-scene QM_GameTextText3\n"
        "expect-text Game/Title \"Padankan gambar dengan pecahan setara\"");
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->pairsType, "ImageText");
}

}  // namespace
