#include "minigames/matching/DLVGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ads/AdsFakeNetwork.h"
#include "engine/core/Input.h"
#include "minigames/matching/MatchingFixture.h"
#include "minigames/shared/EndWindow.h"

namespace Dolvane {
namespace {

using engine::GameObject;
using Types::PairTextText;

class DLVGameControllerTest : public testing_support::MatchingTest {
protected:
    // Answers MatchLevel's question which text belongs to a card; for picture cards it is the
    // picture's own name.
    static std::string SamePicture(const std::string& name) { return name; }
    // Press and release fall in separate frames, so the press is seen for a full frame and the
    // same key can be pressed again later.
    void PressButton(engine::KeyCode key) {
        engine::Input::QueueKey({key, true});
        Frames(1);
        engine::Input::QueueKey({key, false});
        Frames(1);
    }
};

// Ten items fill a level of four and one of six exactly, which the first test relies on.
const std::vector<std::string> TEN_SHAPES = {"bulatan",  "segi tiga", "segi empat sama",
                                             "segi empat tepat", "pentagon", "heksagon",
                                             "oktagon", "bujur", "semibulatan", "bintang"};

// Each level's columns hold the same pairs: every picture on the left has its name on the right.
void ExpectColumnsPairUp(const std::vector<GameObject*>& left, const std::vector<GameObject*>& right) {
    // Multisets leave out the order, since the columns may be shuffled, but still count repeated
    // names.
    std::multiset<std::string> pictures, names;
    for (GameObject* b : left) pictures.insert(testing_support::MatchingTest::PictureOf(b));
    for (GameObject* b : right) names.insert(testing_support::MatchingTest::LabelOf(b));
    EXPECT_EQ(pictures, names);
}

TEST_F(DLVGameControllerTest, TenPicturePairsPlayOverTwoGrowingLevelsThenVictory) {
    Load([](DLVGameController& c) {
        c.pairs = Pictures(TEN_SHAPES);
        c.levelNamePrefix = "Tahap";
    });
    EXPECT_EQ(controller->pairsType, "ImageText");
    EXPECT_FALSE(model->ActiveSelf());
    ASSERT_EQ(Column(true).size(), 4u);
    ASSERT_EQ(Column(false).size(), 4u);
    // There is one slot for each card, so four pairs take eight slots.
    EXPECT_EQ(controller->pairsArray.size(), 8u);
    EXPECT_EQ(controller->pairsLeft, 4);
    EXPECT_EQ(controller->levelText->text, "Tahap 1");
    ExpectColumnsPairUp(Column(true), Column(false));
    for (GameObject* b : Column(true)) {
        EXPECT_FALSE(b->Find("Text")->ActiveSelf());
        EXPECT_EQ(LabelOf(b, "Text2"), "Text1");
    }
    for (GameObject* b : Column(false)) {
        EXPECT_FALSE(b->Find("Image")->ActiveSelf());
        EXPECT_EQ(LabelOf(b, "Text2"), "Text2");
    }

    MatchLevel(SamePicture);
    // Each pair is worth 100 here. The six pairs of the second level add 600, which gives the 1000
    // on the victory panel.
    EXPECT_EQ(controller->score, 400);
    Frames(29);  // the level stays until 0.5 s have passed
    EXPECT_EQ(Column(true).size(), 4u);
    Frames(2);
    ASSERT_EQ(Column(true).size(), 6u);
    EXPECT_EQ(controller->pairsCount, 6);
    EXPECT_EQ(controller->currentLevel, 2);
    EXPECT_EQ(controller->levelText->text, "Tahap 2");
    EXPECT_EQ(controller->pairsArray.size(), 12u);
    ExpectColumnsPairUp(Column(true), Column(false));
    // The buttons of the finished level stay in the columns, hidden.
    EXPECT_EQ(firstGroup->ChildCount(), 10u);

    MatchLevel(SamePicture);
    // These frames end the first wait: the game is over, but the panel needs the second wait as
    // well.
    Frames(31);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_FALSE(Panel("VictoryPanel")->ActiveSelf());
    Frames(30);
    ASSERT_TRUE(Panel("VictoryPanel")->ActiveSelf());
    EXPECT_EQ(LabelOf(Panel("VictoryPanel"), "TextTitle"), "Tahniah");
    EXPECT_EQ(LabelOf(Panel("VictoryPanel"), "ScoreTexts/TextScore"), "Skor 1000");
    EXPECT_EQ(LabelOf(Panel("VictoryPanel"), "ScoreTexts/TextHighScore"), "Skor Tertinggi 1000");
    EXPECT_EQ(engine::Settings::GetFloat("QM_TestHighScore"), 1000);
}

TEST_F(DLVGameControllerTest, LevelsGrowByTheIncreaseUpToTheMaximumUntilTheListIsUsedUp) {
    struct Case {
        int pairs, count, increase, maximum;
        std::vector<int> levels;  // pairs laid out per level
        std::vector<size_t> slots;
    };
    const Case cases[] = {
        {10, 4, 2, 8, {4, 6}, {8, 12}},
        {3, 4, 2, 8, {3}, {8}},
        {12, 4, 2, 8, {4, 6, 2}, {8, 12, 16}},
        {20, 4, 2, 8, {4, 6, 8, 2}, {8, 12, 16, 16}},
        {5, 2, 0, 8, {2, 2, 1}, {4, 4, 4}},
        {7, 3, 5, 4, {3, 4}, {6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pairs << " pairs, " << c.count << " +" << c.increase
                                          << " up to " << c.maximum);
        std::vector<PairTextText> list;
        for (int i = 0; i < c.pairs; ++i) list.push_back({"k" + std::to_string(i), "p" + std::to_string(i)});
        engine::Settings::DeleteAll();
        Load([&](DLVGameController& g) {
            g.pairsTextText = Texts(list);
            g.pairsCount = c.count;
            g.pairsIncrease = c.increase;
            g.pairsMaximum = c.maximum;
        });
        std::vector<int> levels;
        std::vector<size_t> slots;
        while (!controller->isGameOver && levels.size() < 10) {
            levels.push_back(static_cast<int>(Column(true).size()));
            slots.push_back(controller->pairsArray.size());
            EXPECT_EQ(controller->levelText->text, "Level " + std::to_string(levels.size()));
            MatchLevel([](const std::string& key) { return "p" + key.substr(1); });
            // Only the last pair of the list decides the game, and stores its score.
            const bool last = controller->currentPair == c.pairs;
            EXPECT_EQ(controller->IsDecided(), last);
            EXPECT_EQ(engine::Settings::HasKey("QM_TestHighScore"), last);
            Frames(31);
        }
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(slots, c.slots);
        Frames(30);
        EXPECT_TRUE(Panel("VictoryPanel")->ActiveSelf());
        EXPECT_EQ(controller->score, 100.0f * static_cast<float>(c.pairs));
    }
}

TEST_F(DLVGameControllerTest, ThreeTextPairsInALevelOfFourLeaveTwoEmptySlots) {
    Load([](DLVGameController& c) {
        c.pairsTextText = Texts({{"Januari", "31 hari"}, {"April", "30 hari"}, {"Februari", "28 atau 29 hari"}});
    });
    EXPECT_EQ(controller->pairsType, "TextText");
    ASSERT_EQ(controller->pairsArray.size(), 8u);
    // Three pairs fill slots 0 to 5 of the eight, and the rest hold nothing. Code that goes
    // through pairsArray must test each entry, and pairsLeft counts the real pairs, not half the
    // slots.
    EXPECT_FALSE(controller->pairsArray[6]);
    EXPECT_FALSE(controller->pairsArray[7]);
    EXPECT_EQ(controller->pairsLeft, 3);
    EXPECT_EQ(Column(true).size(), 3u);
    for (GameObject* b : Column(false)) EXPECT_FALSE(b->Find("Image")->ActiveSelf());
    std::map<std::string, std::string> partner = {
        {"Januari", "31 hari"}, {"April", "30 hari"}, {"Februari", "28 atau 29 hari"}};
    MatchLevel([&](const std::string& first) { return partner.at(first); });
    Frames(62);
    EXPECT_TRUE(Panel("VictoryPanel")->ActiveSelf());
    // The level number stays at 1, because no further level is begun once the list is used up.
    EXPECT_EQ(controller->currentLevel, 1);
}

TEST_F(DLVGameControllerTest, TapsSelectUnselectMatchAndMiss) {
    Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan", "segi tiga"}); });
    GameObject* circle = nullptr;
    for (GameObject* b : Column(true))
        if (PictureOf(b) == "bulatan") circle = b;
    ASSERT_NE(circle, nullptr);

    Tap(circle);
    EXPECT_EQ(StateOf(circle), "PairSelect");
    // True means that the next tap picks the first card of a pair, false that one card is already
    // waiting. Tapping the waiting card again gives it up, without a penalty.
    EXPECT_FALSE(controller->firstOfPair);
    Tap(circle);
    EXPECT_EQ(StateOf(circle), "PairIdle");
    EXPECT_TRUE(controller->firstOfPair);

    GameObject* wrong = OpenPartner("segi tiga");
    // The penalty is compared with this value exactly, so the two taps must not use up countdown
    // time themselves.
    const float before = controller->timeLeft;
    Tap(circle);
    Tap(wrong);
    EXPECT_EQ(StateOf(circle), "PairWrong");
    EXPECT_EQ(StateOf(wrong), "PairWrong");
    EXPECT_FLOAT_EQ(controller->timeLeft, before - 3);
    EXPECT_EQ(controller->score, 0);
    // After a miss both cards stay playable, and the next tap starts a new pair, so the circle can
    // be tried again with its right partner.
    EXPECT_TRUE(wrong->GetComponent<engine::Button>()->interactable);

    GameObject* right = OpenPartner("bulatan");
    Tap(circle);
    Tap(right);
    EXPECT_EQ(StateOf(circle), "PairCorrect");
    EXPECT_EQ(StateOf(right), "PairCorrect");
    EXPECT_EQ(controller->score, 100);
    EXPECT_EQ(controller->pairsLeft, 1);
    // A matched card is closed twice over: the button no longer reacts, and its click listeners
    // are removed.
    for (GameObject* b : {circle, right}) {
        EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable);
        EXPECT_TRUE(b->GetComponent<engine::Button>()->onClick.Empty());
    }
}

TEST_F(DLVGameControllerTest, AMissAtTwoSecondsLeftEndsTheGameOnTheNextFrame) {
    engine::Settings::SetFloat("QM_TestHighScore", 500);
    Load([](DLVGameController& c) {
        c.pairs = Pictures({"bulatan", "segi tiga"});
        c.time = 2;
    });
    // Set again after loading, so that the miss starts from exactly 2 whatever the loading frames
    // have used.
    controller->timeLeft = 2;
    Tap(Column(true)[0]);
    Tap(OpenPartner(PictureOf(Column(true)[0]) == "bulatan" ? "segi tiga" : "bulatan"));
    // The penalty of 3 takes the time below zero and is not cut off there. The tap itself does not
    // end the game; the controller's next update does, and the timer text then shows the negative
    // value.
    EXPECT_FLOAT_EQ(controller->timeLeft, -1);
    EXPECT_FALSE(controller->isGameOver);
    Frames(1);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_EQ(controller->timerText->text, "-1");
    Frames(30);
    GameObject* panel = Panel("GameOverPanel");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(LabelOf(panel, "TextTitle"), "Tamat");
    EXPECT_EQ(LabelOf(panel, "ScoreTexts/TextScore"), "Skor 0");
    EXPECT_EQ(LabelOf(panel, "ScoreTexts/TextHighScore"), "Skor Tertinggi 500");
    EXPECT_EQ(engine::Settings::GetFloat("QM_TestHighScore"), 500);
}

TEST_F(DLVGameControllerTest, AStoredHighScoreChangesOnlyWhenBeaten) {
    struct Case {
        float stored;
        float expected;
    };
    // Two pairs at 200 points each end with 400.
    for (Case c : {Case{400, 400}, Case{399, 400}, Case{401, 401}}) {
        SCOPED_TRACE(c.stored);
        engine::Settings::DeleteAll();
        // The stored score must be in place before Load, because the controller reads it while it
        // starts. Clearing the settings first keeps the result of the previous case out.
        engine::Settings::SetFloat("QM_TestHighScore", c.stored);
        Load([](DLVGameController& g) {
            g.pairs = Pictures({"bulatan", "segi tiga"});
            g.bonusPerLevel = 200;
        });
        EXPECT_EQ(controller->highScore, c.stored);
        MatchLevel(SamePicture);
        Frames(62);
        EXPECT_EQ(engine::Settings::GetFloat("QM_TestHighScore"), c.expected);
        EXPECT_EQ(LabelOf(Panel("VictoryPanel"), "ScoreTexts/TextHighScore"),
                  "Skor Tertinggi " + engine::ToText(c.expected));
    }
}

TEST_F(DLVGameControllerTest, PartnersOfTheSameFirstTextMatchEitherKeyButButtonsOfOneColumnNever) {
    Load([](DLVGameController& c) {
        c.pairsTextText = Texts({{"31 hari", "Januari"}, {"31 hari", "Mac"}, {"30 hari", "April"}});
        c.randomizePairs = false;
    });
    std::vector<GameObject*> keys31;
    for (GameObject* b : Column(true))
        if (LabelOf(b) == "31 hari") keys31.push_back(b);
    ASSERT_EQ(keys31.size(), 2u);
    // January and March both belong to the first text "31 hari". A match is decided by that text
    // and by the two columns, not by which entry of the list a card came from.
    GameObject* march = OpenPartner("Mac");
    GameObject* january = OpenPartner("Januari");
    GameObject* april = OpenPartner("April");

    EXPECT_TRUE(controller->IsMatch(*keys31[0], *march));
    EXPECT_TRUE(controller->IsMatch(*keys31[1], *march));
    EXPECT_TRUE(controller->IsMatch(*march, *keys31[0]));
    EXPECT_FALSE(controller->IsMatch(*keys31[0], *april));
    // Same key, same column: two "31 hari" cards, or two 31-day months, are not a pair.
    EXPECT_FALSE(controller->IsMatch(*keys31[0], *keys31[1]));
    EXPECT_FALSE(controller->IsMatch(*january, *march));

    // Whichever key is tapped, either month finishes with it.
    Tap(keys31[1]);
    // This joins the second key with the first month, across the list's entries. The other key and
    // March are left, and they still match, so such a choice cannot leave the level without a
    // solution.
    Tap(january);
    Tap(keys31[0]);
    Tap(march);
    EXPECT_EQ(controller->pairsLeft, 1);
    EXPECT_EQ(controller->score, 200);
}

TEST_F(DLVGameControllerTest, APictureMatchesOnlyTheTextOfExactlyItsName) {
    struct Case {
        const char* text;
        bool matches;
    };
    Load([](DLVGameController& c) { c.pairs = Pictures({"segi empat sama"}); });
    GameObject* picture = Column(true)[0];
    GameObject* name = Column(false)[0];
    // The text is changed on the live button, so the comparison has to read what the label holds
    // at the time of the call. Case, a trailing space, a doubled space and a missing word each
    // break the match, and the order of the two cards makes no difference.
    for (Case c : {Case{"segi empat sama", true}, Case{"Segi empat sama", false},
                   Case{"segi empat sama ", false}, Case{"segi  empat sama", false},
                   Case{"segi empat", false}, Case{"model", false}}) {
        SCOPED_TRACE(c.text);
        name->Find("Text")->GetComponent<engine::Text>()->text = c.text;
        EXPECT_EQ(controller->IsMatch(*picture, *name), c.matches);
        EXPECT_EQ(controller->IsMatch(*name, *picture), c.matches);
    }
    // The model's own picture ("model") stays on the name buttons, hidden; two picture buttons
    // or two name buttons never match, whatever the model's picture is called.
    Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan", "segi tiga"}); });
    EXPECT_FALSE(controller->IsMatch(*Column(false)[0], *Column(false)[1]));
    EXPECT_FALSE(controller->IsMatch(*Column(true)[0], *Column(true)[1]));
}

TEST_F(DLVGameControllerTest, APauseDuringTheLevelUpWaitResumesTheLevelUp) {
    Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan", "segi tiga", "pentagon"}); c.pairsCount = 2; });
    MatchLevel(SamePicture);
    Frames(12);  // 0.2 s of the 0.5 s wait
    controller->Pause(true);
    EXPECT_TRUE(Panel("PausePanel")->ActiveSelf());
    // The per-frame step stops; the object, and the routine waiting on it, stay.
    EXPECT_FALSE(controller->Enabled());
    EXPECT_TRUE(controller->Owner()->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Frames(120);
    EXPECT_EQ(controller->currentLevel, 1);

    controller->Unpause();
    EXPECT_FALSE(Panel("PausePanel")->ActiveSelf());
    Frames(17);
    EXPECT_EQ(controller->currentLevel, 1);
    Frames(2);
    EXPECT_EQ(controller->currentLevel, 2);
    ASSERT_EQ(Column(true).size(), 1u);

    // The last pair decides the game: the pause is refused from then on, and the victory panel
    // comes on time.
    MatchLevel(SamePicture);
    EXPECT_TRUE(controller->IsDecided());
    Frames(40);
    EXPECT_TRUE(controller->isGameOver);
    controller->Pause(true);
    EXPECT_FALSE(controller->isPaused);
    EXPECT_FALSE(Panel("PausePanel")->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Frames(18);
    EXPECT_FALSE(Panel("VictoryPanel")->ActiveSelf());
    Frames(4);
    EXPECT_TRUE(Panel("VictoryPanel")->ActiveSelf());
}

class DLVEndWindowTest : public testing_support::EndWindowTest, public DLVGameControllerTest {};

// From the last pair to the victory panel, at every frame: the score is on disk (a kill there
// keeps it), the back key, the pause button or leaving for the lobby keep it, and the pause is
// refused.
TEST_F(DLVEndWindowTest, TheScoreIsKeptWhateverThePupilDoesBeforeTheEndPanel) {
    testing_support::DecidedGame game{
        .decide =
            [this] {
                Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan"}); });
                ASSERT_FALSE(controller->IsDecided());
                MatchLevel(SamePicture);  // the last pair
                ASSERT_TRUE(controller->IsDecided());
            },
        .endPanelShown = [this] { return Panel("VictoryPanel")->ActiveSelf(); },
        .pause =
            [this] {
                controller->Pause(true);
                return controller->isPaused;
            },
        .highScoreKey = "QM_TestHighScore",
        .score = 100,
    };
    // The wait before the next level, then the victory wait.
    ExpectTheScoreKeptThroughTheEndWindow(engine, game, 55);
}

TEST_F(DLVGameControllerTest, TheCancelButtonPausesWithoutMenuToggleAndAfterTheEndLeavesForTheLobby) {
    Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan"}); });
    PressButton(engine::KeyCode::Escape);
    EXPECT_TRUE(controller->isPaused);
    EXPECT_TRUE(Panel("PausePanel")->ActiveSelf());
    controller->Unpause();
    EXPECT_FALSE(controller->isPaused);

    MatchLevel(SamePicture);
    Frames(62);
    ASSERT_TRUE(controller->isGameOver);
    // Return after the end loads the same scene again. Its name does not change, so the fresh
    // controller below, which is not game over, is what shows the restart.
    PressButton(engine::KeyCode::Return);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "QM_Test");
    EXPECT_NE(scene()->Find("GameController")->GetComponent<DLVGameController>(), nullptr);

    Frames(1);
    // The old controller went with its scene, so the pointer must be fetched again before the
    // level is played.
    controller = scene()->Find("GameController")->GetComponent<DLVGameController>();
    EXPECT_FALSE(controller->isGameOver);
    MatchLevel(SamePicture);
    Frames(62);
    PressButton(engine::KeyCode::Escape);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "QM_StartMenu");
}

TEST_F(DLVGameControllerTest, CountdownShowsRoundedSecondsAndABarAndEndsTheGameAtZero) {
    Load([](DLVGameController& c) {
        c.pairs = Pictures({"bulatan", "segi tiga"});
        c.time = 4;
        c.soundTimeUp = engine::SynthesizedSounds::Get("time-up");
    });
    struct Case {
        float left;
        const char* shown;
    };
    // Halves are rounded to the even number: 2.5 gives 2 and 3.5 gives 4. At 0.2 the text already
    // says 0 though the game still runs. The bar shows the share of the full time, so 2.5 of 4
    // fills 0.625.
    for (Case c : {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{0.2f, "0"}}) {
        controller->timeLeft = c.left;
        Frames(1, 0);  // a frame of no time shows the value as it is
        EXPECT_EQ(controller->timerText->text, c.shown) << c.left;
        EXPECT_NEAR(controller->timerBar->fillAmount, c.left / 4, 1e-4) << c.left;
    }
    // The last case left 0.2 s on the clock, and 14 frames take about 0.23 s, enough to pass zero.
    Frames(14);
    EXPECT_TRUE(controller->isGameOver);
    Frames(31);
    EXPECT_TRUE(Panel("GameOverPanel")->ActiveSelf());
}

TEST_F(DLVGameControllerTest, TheInterstitialLoadedAtTheStartShowsAtTheEnd) {
    engine::FakeAdNetwork* fake = nullptr;
    {
        // The network has to be set before Load, since the controller asks for its ad while
        // starting. MobileAds takes ownership, so the plain pointer kept here is valid only until
        // the network is replaced at the end of the test.
        auto network = std::make_unique<engine::FakeAdNetwork>(engine::FakeAdSettings{.LoadLatencySeconds = 0});
        fake = network.get();
        engine::MobileAds::SetNetwork(std::move(network));
    }
    Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan"}); });
    EXPECT_TRUE(log.Contains("Loading the interstitial ad."));
    Frames(2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Interstitial ad loaded with response : "));
    MatchLevel(SamePicture);
    Frames(62);
    EXPECT_TRUE(log.Contains("Showing interstitial ad."));
    EXPECT_EQ(fake->RequestCounts().InterstitialShows, 1);
    EXPECT_TRUE(fake->IsShowingFullScreenAd());
    // The network is held outside the fixture's objects, so it is removed here to keep it from
    // reaching later tests.
    engine::MobileAds::SetNetwork(nullptr);
}

TEST_F(DLVGameControllerTest, WithoutAnAdNetworkTheEndSaysTheAdIsNotReady) {
    Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan"}); });
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "interstitial ad failed to load an ad with error : No ad network in this build"));
    MatchLevel(SamePicture);
    Frames(62);
    // The failed load is not fatal: the end still tries to show an ad, logs a second error and
    // opens the victory panel as usual.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Interstitial ad is not ready yet."));
    EXPECT_TRUE(Panel("VictoryPanel")->ActiveSelf());
}

TEST_F(DLVGameControllerTest, NothingIsLaidOutWithoutAListOrAModelButton) {
    Load([](DLVGameController&) {});
    EXPECT_EQ(controller->pairsType, "");
    EXPECT_TRUE(Column(true).empty());
    Load([](DLVGameController& c) {
        c.pairs = Pictures({"bulatan"});
        // The kind of pairs and the level text do not depend on the model button, so both are set
        // although no card can be made from it.
        c.defaultButton = nullptr;
    });
    EXPECT_EQ(controller->pairsType, "ImageText");
    EXPECT_TRUE(Column(true).empty());
    EXPECT_EQ(controller->levelText->text, "Level 1");
}

TEST_F(DLVGameControllerTest, TheKeyboardCursorFollowsTheSelectionUntilThePointerMoves) {
    Load([](DLVGameController& c) { c.pairs = Pictures({"bulatan", "segi tiga"}); });
    GameObject* cursor = controller->cursor.Get();
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->ActiveSelf());
    engine::Input::QueueKey({engine::KeyCode::Down, true});
    Frames(1);
    engine::Input::QueueKey({engine::KeyCode::Down, false});
    EXPECT_TRUE(cursor->ActiveSelf());
    GameObject* selected = controller->eventSystem->CurrentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    // The cursor is given another frame to take the position of the selected button before the two
    // are compared.
    Frames(1);
    EXPECT_NEAR(cursor->Rect().Position().x, selected->Rect().Position().x, 0.01);
    EXPECT_NEAR(cursor->Rect().Position().y, selected->Rect().Position().y, 0.01);
    // Two positions are sent one after the other, so the second is a real move of 30 units
    // wherever the pointer was before.
    engine::Input::QueuePointer({-1, engine::PointerPhase::Move, {10, 10}});
    Frames(1);
    engine::Input::QueuePointer({-1, engine::PointerPhase::Move, {40, 10}});
    Frames(1);
    EXPECT_FALSE(cursor->ActiveSelf());
}

TEST_F(DLVGameControllerTest, ShufflesKeepEveryItemAndReturnTheirArray) {
    Load([](DLVGameController&) {});
    SpritePairs pictures = Pictures(TEN_SHAPES);
    // Both shuffles work in place and hand back the array they were given, not a copy; for the
    // texts this is checked by address.
    EXPECT_EQ(controller->ShuffleSpritePairs(pictures), pictures);
    std::vector<std::string> names;
    for (const auto& p : *pictures) names.push_back(p->Name());
    std::vector<std::string> texts = TEN_SHAPES;
    EXPECT_EQ(&controller->ShuffleTexts(texts), &texts);
    EXPECT_NE(names, TEN_SHAPES);  // seeded: ten items are not left in order
    std::sort(names.begin(), names.end());
    std::sort(texts.begin(), texts.end());
    // Equal sorted lists show that neither shuffle lost or doubled an item.
    EXPECT_EQ(names, texts);
}

}  // namespace
}  // namespace Dolvane
