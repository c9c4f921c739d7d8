#include "minigames/words/RVKGameController.h"

#include <gtest/gtest.h>

#include "engine/ads/AdsFakeNetwork.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "minigames/words/WordSceneFixture.h"

namespace {

using testing_support::Entries;
using testing_support::WordSceneSetup;
using testing_support::WordSceneTest;
using Ruvenka::Types::WordWithHints;

// The tests prepare and read the stored high score under this key, so it must be the one the
// scene's controller saves under.
constexpr const char* HIGH_SCORE_KEY = "WordTestHighScore";

// How a list plays out when every word is solved: which entries come, at which level, and how
// the game ends.
struct ProgressCase {
    const char* name;
    std::vector<std::string> words;
    int wordsPerLevel;
    // Each pair is an entry and the level at which it is played. Entries that never come are left
    // out, as rumah and buku are in the first row.
    std::vector<std::pair<std::string, int>> expectedPlays;
    // Can be higher than the level of the last play: the second row ends at 3 although its last
    // entry is played at 2, since the final level-up finds nothing to show.
    int expectedLastLevel;
    // The rows expect 100 for each solved word, whatever its length or level, so six words give
    // 600.
    float expectedScore;
};

class WordProgressTest : public WordSceneTest,
                         public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WordProgressTest, SolvingEveryWordPlaysTheSizesInOrderAndEndsInVictory) {
    const ProgressCase& c = GetParam();
    Load({.entries = Entries(c.words), .wordsPerLevel = c.wordsPerLevel});
    std::vector<Played> played = PlayToTheEnd();
    std::vector<Played> expected;
    for (auto& [entry, level] : c.expectedPlays) expected.push_back({entry, level});
    EXPECT_EQ(played, expected);
    // The wait ends the test if the panel has not come after 200 frames, so the texts below are
    // read only once it is on show.
    ASSERT_TRUE(FramesUntil([this] { return Shown("Canvas/Victory"); }, 200));
    EXPECT_FALSE(Shown("Canvas/GameOver"));
    EXPECT_EQ(TextAt("Canvas/Victory/TextTitle"), "Tahniah");
    EXPECT_EQ(controller->currentLevel, c.expectedLastLevel);
    EXPECT_EQ(controller->score, c.expectedScore);
    EXPECT_EQ(TextAt("Canvas/Victory/ScoreTexts/TextScore"), "Skor " + engine::ToText(c.expectedScore));
    EXPECT_EQ(engine::Settings::GetFloat(HIGH_SCORE_KEY), c.expectedScore);
}

// In the third row the five three-letter words fill level 1, so the level-up takes baju at level
// 2. No other four-letter word is left then, and the game is won there with the level still 2.
INSTANTIATE_TEST_SUITE_P(
    Lists, WordProgressTest,
    ::testing::Values(
        // No other three-letter word is left after the first and no list has sentences, so the
        // game is won at once; the longer words never come.
        ProgressCase{"ThreeSizesVictoryAfterFirstWord", {"rumah", "ibu", "buku"}, 5, {{"ibu", 1}}, 1, 100},
        // Out of two-word sentences at the second word of level 1: level-up to three words; out
        // again: level-up to four, where nothing fits at the first word and the game is won.
        ProgressCase{"SentencesLevelUpTwice",
                     {"tiga ratus dua", "dua puluh"},
                     5,
                     {{"dua puluh", 1}, {"tiga ratus dua", 2}},
                     3,
                     200},
        ProgressCase{"FiveWordsToALevelUp",
                     {"abu", "api", "ayu", "aku", "air", "baju"},
                     5,
                     {{"abu", 1}, {"api", 1}, {"ayu", 1}, {"aku", 1}, {"air", 1}, {"baju", 2}},
                     2,
                     600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordSceneTest, LevelUpAddsTheBonusWithTheCountdownStoppedAndTakesTheNextSize) {
    Load({.entries = Entries({"abu", "api", "baju"}), .wordsPerLevel = 2, .time = 100,
          .timeBonusPerLevel = 5});
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    EXPECT_EQ(TextAt("Canvas/LevelText"), "Level 1");
    SolveShownWord();
    // The wait names the next word as well, so it cannot end on the tiles of the word just solved.
    ASSERT_TRUE(FramesUntil([this] { return TilesReady() && controller->completeWord == "api"; }));
    SolveShownWord();
    // The word check waits 0.2 s before the level-up starts; from then the countdown stands.
    ASSERT_TRUE(FramesUntil([this] { return !controller->timeRunning; }, 60));
    float atLevelUp = controller->timeLeft;
    // The countdown ran every frame from the first one to here; the bonus came on top.
    EXPECT_NEAR(atLevelUp, 100 + 5 - engine::Time::GameTime(), 1e-3);
    // The bonus is already in the value read above, so six more frames must change nothing until
    // the next word comes.
    Frames(6);
    EXPECT_FLOAT_EQ(controller->timeLeft, atLevelUp);
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    EXPECT_EQ(controller->lettersCount, 4);
    // The count starts again with the level: baju is its first word, although two were solved
    // before it.
    EXPECT_EQ(controller->wordsCount, 1);
    EXPECT_EQ(TextAt("Canvas/LevelText"), "Level 2");
    EXPECT_EQ(controller->completeWord, "baju");
}

TEST_F(WordSceneTest, SentenceTilesHoldWholeWordsInCellsOf300By60) {
    Load({.entries = Entries({"dua puluh satu", "lima belas"})});
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    // The two-word sentence comes first although it is second in the list.
    EXPECT_EQ(controller->completeWord, "lima belas");
    // The solution is kept without spaces because it is compared with the tile labels joined
    // together, which have none.
    EXPECT_EQ(controller->currentWord, "limabelas");
    EXPECT_EQ(Find("Canvas/LettersGrid")->GetComponent<engine::GridLayoutGroup>()->cellSize,
              engine::Vec2(300, 60));
    std::vector<std::string> labels;
    for (auto* tile : Tiles()) labels.push_back(Label(tile));
    // The tiles come shuffled, so the labels are sorted before they are compared.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"belas", "lima"}));
    EXPECT_NE(controller->VisibleText(), "limabelas");
    SolveShownWord();
    EXPECT_EQ(controller->VisibleText(), "limabelas");
}

// The grid shuffle sends each child, the hidden model tile too, to the front or the back; this
// replays it on the child names to know which seeds leave a two-letter word in solved order.
std::string ShuffledOrder(uint64_t seed) {
    // The replay holds only while it draws like the real shuffle: one value for each child, in the
    // order the children had at the start.
    engine::Random random(seed);
    std::vector<std::string> children{"model", "a", "b"};
    // The loop moves children about in the list, so it walks a copy; otherwise some would be moved
    // twice and others not at all.
    std::vector<std::string> snapshot = children;
    for (const auto& child : snapshot) {
        children.erase(std::find(children.begin(), children.end(), child));
        // Three draws of 0.5 or less send model, a and b to the back in turn, which brings the
        // order round to "_ab" again. If a goes to the front and b to the back, the result is
        // "a_b", wherever the model tile went first.
        if (random.Value() > 0.5f) {
            children.insert(children.begin(), child);
        } else {
            children.push_back(child);
        }
    }
    std::string order;
    for (auto& c : children) order += c == "model" ? "_" : c;
    return order;
}

TEST_F(WordSceneTest, AShuffleInSolvedOrderIsUndoneEvenWhenTheModelTileComesFirst) {
    // "_ab" has the model tile first: moving the first child to the back alone would leave the
    // word on show solved. "a_b" has a letter first. (The last child moved ends at an end, so
    // these are the only solved orders.)
    for (std::string solvedOrder : {"_ab", "a_b"}) {
        SCOPED_TRACE(solvedOrder);
        uint64_t seed = 1;
        while (ShuffledOrder(seed) != solvedOrder && seed < 10000) ++seed;
        // The search also stops at 10000, so this makes sure that it ended on a seed that really
        // gives the order.
        ASSERT_EQ(ShuffledOrder(seed), solvedOrder);
        // Seeded right before Load, because a draw taken from the shared generator in between
        // would shift the shuffle away from the replayed order.
        engine::Random::SeedShared(seed);
        Load({.entries = Entries({"ab"})});
        ASSERT_FALSE(Tiles().empty());
        // Two letters have just one other order, so undoing the solved one must give "ba".
        EXPECT_EQ(controller->VisibleText(), "ba");
    }
}

TEST_F(WordSceneTest, TapsSelectUnselectAndSwapWithTheSelectSoundOnEveryAcceptedTap) {
    // The six letters all differ, so exchanging two of them always changes the visible text.
    Load({.entries = Entries({"kucing"})});
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    std::vector<engine::GameObject*> tiles = Tiles();
    auto voices = [] { return engine::AudioPlayback::Shared().VoiceCount(); };
    auto* first = tiles[0]->GetComponent<engine::Animation>();

    // Later counts are measured from here: one voice for selecting, one for unselecting, then
    // three for the select and the swap, which makes five.
    size_t before = voices();
    Tap(tiles[0]);
    EXPECT_EQ(controller->letterCurrent.Get(), tiles[0]);
    EXPECT_TRUE(first->IsPlaying("LetterSelect"));
    EXPECT_EQ(voices(), before + 1);

    Tap(tiles[0]);  // the selected tile again: unselected
    EXPECT_FALSE(controller->letterCurrent);
    EXPECT_TRUE(first->IsPlaying("LetterIdle"));
    EXPECT_FALSE(controller->isSwapping);
    EXPECT_EQ(voices(), before + 2);

    std::string shownBefore = controller->VisibleText();
    Tap(tiles[0]);
    Tap(tiles[2]);
    EXPECT_TRUE(controller->isSwapping);
    EXPECT_EQ(voices(), before + 5);  // select, then swap and select
    Frames(3);
    Tap(tiles[1]);  // during the swap: nothing happens, not even a sound
    Tap(tiles[3]);
    // The first tile stays the current one for the whole swap and is cleared when the swap ends.
    EXPECT_EQ(controller->letterCurrent.Get(), tiles[0]);
    EXPECT_EQ(voices(), before + 5);
    ASSERT_TRUE(FramesUntil([this] { return !controller->isSwapping; }));
    std::string expected = shownBefore;
    // The tiles were taken in display order, so tile 0 and tile 2 stand for the letters at the
    // same places in the visible text.
    std::swap(expected[0], expected[2]);
    EXPECT_EQ(controller->VisibleText(), expected);
    EXPECT_FALSE(controller->letterCurrent);
}

TEST_F(WordSceneTest, TilesIgnoreTapsWhileTheyAppearAndAfterTheEnd) {
    Load({.entries = Entries({"kucing"}), .time = 1});
    std::vector<engine::GameObject*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_FALSE(Tap(tiles[0]));  // buttons come on once the spawn clip has played
    ASSERT_TRUE(FramesUntil([this] { return controller->isGameOver; }));
    // Calls the controller directly, since a tap could be stopped at the button; this checks that
    // the controller itself refuses a selection after the end.
    controller->SelectLetter(tiles[0]);
    EXPECT_FALSE(controller->letterCurrent);
}

TEST_F(WordSceneTest, PausingInTheMiddleOfASwapKeepsItAndTheGameGoesOnAfterResuming) {
    Load({.entries = Entries({"kucing"})});
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    std::vector<engine::GameObject*> tiles = Tiles();
    std::string shownBefore = controller->VisibleText();
    Tap(tiles[0]);
    Tap(tiles[1]);
    Frames(5);
    ASSERT_TRUE(controller->isSwapping);
    float timeAtPause = controller->timeLeft;

    controller->Pause(true);
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // Two seconds of frames, longer than the 60 frames the swap is given to end after resuming, so
    // a swap that ran on while paused would be over by now.
    Frames(120);
    EXPECT_TRUE(controller->isSwapping);  // held, not ended
    EXPECT_EQ(controller->timeLeft, timeAtPause);

    controller->Unpause();
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    ASSERT_TRUE(FramesUntil([this] { return !controller->isSwapping; }, 60));
    // The swap must finish with the tiles exchanged, not fall back to the order before the pause.
    std::string expected = shownBefore;
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(controller->VisibleText(), expected);
    EXPECT_LT(controller->timeLeft, timeAtPause);
    // Still playable: a new swap starts and ends.
    Swap(Tiles()[2], Tiles()[3]);
    EXPECT_FALSE(controller->isSwapping);
}

TEST_F(WordSceneTest, ThePauseButtonPausesAndResumesOnlyWhileTheMenuIsOff) {
    Load({.entries = Entries({"kucing"}), .startPanel = true});
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    // The start panel pauses the game as well, but without bringing up the pause panel.
    EXPECT_TRUE(controller->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    controller->Unpause();
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));

    engine::Input::QueueKey({engine::KeyCode::Escape, true});
    Frames(1);
    EXPECT_TRUE(controller->isPaused);
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    // With the menu up the controller's step is off: the key no longer resumes, the panel does.
    engine::Input::QueueKey({engine::KeyCode::Escape, false});
    Frames(1);
    // The release sent before this makes it a new press; without it the key would merely still be
    // held and the check would prove nothing.
    engine::Input::QueueKey({engine::KeyCode::Escape, true});
    Frames(1);
    EXPECT_TRUE(controller->isPaused);
    controller->Unpause();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
}

TEST_F(WordSceneTest, TheHintAtTenSecondsEndsTheGameOnTheNextFrame) {
    std::vector<WordWithHints> entries{{"kucing", std::string("haiwan"), nullptr}};
    Load({.entries = entries, .time = 10});
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    EXPECT_EQ(TextAt("Canvas/ButtonHint/Text"), "Petunjuk (-15s)");
    EXPECT_FALSE(Shown("Canvas/TextHint"));  // hints wait for the button
    // The countdown ran while the tiles appeared, so the time is put back to exactly 10.
    controller->timeLeft = 10;
    Find("Canvas/ButtonHint")->GetComponent<engine::Button>()->Click();
    // The 15 seconds on the button are taken off in full: 10 - 15 = -5, with no stop at zero, and
    // the timer shows -5 too.
    EXPECT_FLOAT_EQ(controller->timeLeft, -5);
    EXPECT_FALSE(Shown("Canvas/ButtonHint"));
    EXPECT_TRUE(Shown("Canvas/TextHint"));
    EXPECT_EQ(TextAt("Canvas/TextHint"), "kucing");
    // The click only takes the time off; the end is noticed in the next frame's step.
    EXPECT_FALSE(controller->isGameOver);
    Frames(1);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_EQ(TextAt("Canvas/TimerIcon/Text"), "-5");
    // The delay counts from the frame that ended the game: after 89 frames the panel is still
    // hidden, and the 90th completes 1.5 s.
    Frames(89);
    EXPECT_FALSE(Shown("Canvas/GameOver"));
    Frames(1);  // 1.5 s after the time ran out
    EXPECT_TRUE(Shown("Canvas/GameOver"));
    EXPECT_EQ(TextAt("Canvas/GameOver/TextTitle"), "Tamat");
    // This test installs no ad network, so the end of the game logs the error and still shows its
    // panel.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Interstitial ad is not ready yet."));
}

TEST_F(WordSceneTest, TheTimerShowsTheTimeLeftRoundedHalvesToEven) {
    Load({.entries = Entries({"kucing"}), .time = 10});
    controller->timeRunning = false;  // holds the time where the test puts it
    // 2.5 goes down to 2 and 3.5 up to 4, both to the even neighbour. -0.4 must read "0", without
    // a minus sign.
    for (auto [left, shown] : {std::pair{2.5f, "2"}, {3.5f, "4"}, {0.4f, "0"}, {7.6f, "8"}, {-0.4f, "0"}}) {
        controller->timeLeft = left;
        Frames(1);
        EXPECT_EQ(TextAt("Canvas/TimerIcon/Text"), shown) << left;
        // The bar uses the time before rounding, divided by the starting 10: 7.6 gives 0.76, and
        // -0.4 gives -0.04, so the value is not held at zero.
        EXPECT_NEAR(Find("Canvas/TimerIcon/Bar")->GetComponent<engine::Image>()->fillAmount,
                    left / 10, 1e-4);
    }
}

struct HighScoreCase {
    const char* name;
    // Without a value the key is absent, which is a different case from a stored 0.
    std::optional<float> stored;
    float score;
    std::optional<float> expectedStored;
    const char* expectedLine;
};

class WordHighScoreTest : public WordSceneTest,
                          public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(WordHighScoreTest, TheGameOverStoresOnlyAScoreAboveTheStoredOne) {
    const HighScoreCase& c = GetParam();
    if (c.stored) engine::Settings::SetFloat(HIGH_SCORE_KEY, *c.stored);
    Load({.entries = Entries({"kucing"}), .time = 1});
    // The score starts at 0, so adding the row's score makes it the final one.
    controller->ChangeScore(c.score);
    ASSERT_TRUE(FramesUntil([this] { return Shown("Canvas/GameOver"); }));
    EXPECT_EQ(TextAt("Canvas/GameOver/ScoreTexts/TextScore"), "Skor " + engine::ToText(c.score));
    EXPECT_EQ(TextAt("Canvas/GameOver/ScoreTexts/TextHighScore"), c.expectedLine);
    // GetFloat alone could not tell an absent key from a stored 0, so the key itself is checked.
    EXPECT_EQ(engine::Settings::HasKey(HIGH_SCORE_KEY), c.expectedStored.has_value());
    if (c.expectedStored) {
        EXPECT_EQ(engine::Settings::GetFloat(HIGH_SCORE_KEY), *c.expectedStored);
    }
}

// The stored score only goes up: 700 replaces 600, but 800 stays when 700 is scored. In the last
// row a score of 0 does not beat the 0 shown for an absent key, so no key is written.
INSTANTIATE_TEST_SUITE_P(
    Scores, WordHighScoreTest,
    ::testing::Values(HighScoreCase{"EqualToStored", 700.0f, 700, 700.0f, "Skor Tertinggi 700"},
                      HighScoreCase{"AboveStored", 600.0f, 700, 700.0f, "Skor Tertinggi 700"},
                      HighScoreCase{"BelowStored", 800.0f, 700, 800.0f, "Skor Tertinggi 800"},
                      HighScoreCase{"NothingStoredNothingScored", std::nullopt, 0, std::nullopt,
                                    "Skor Tertinggi 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordSceneTest, AfterTheEndConfirmReloadsTheSceneAndPauseLeavesForTheLobby) {
    for (auto [key, scene] : {std::pair{engine::KeyCode::Return, testing_support::WORD_TEST_SCENE},
                              std::pair{engine::KeyCode::Escape, "QM_StartMenu"}}) {
        Load({.entries = Entries({"kucing"}), .time = 1});
        // Both keys get these meanings only after the end; during play Escape pauses the game
        // instead.
        ASSERT_TRUE(FramesUntil([this] { return controller->isGameOver; }));
        engine::Input::QueueKey({key, true});
        Frames(1);
        EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), scene);
        // Releases the key so that the next round does not start with it held down.
        engine::Input::QueueKey({key, false});
        Frames(1);
    }
}

TEST_F(WordSceneTest, TheCursorFollowsTheKeyboardSelectionAndHidesOnPointerUse) {
    Load({.entries = Entries({"kucing"})});
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    EXPECT_FALSE(Shown("Canvas/Cursor"));
    engine::Input::QueueKey({engine::KeyCode::Right, true});
    Frames(2);
    EXPECT_TRUE(Shown("Canvas/Cursor"));
    engine::GameObject* selected = engine::EventSystem::Current()->CurrentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(Find("Canvas/Cursor")->Rect().Position(), selected->Rect().Position());
    engine::Input::QueueKey({engine::KeyCode::Right, false});
    engine::Input::QueuePointer({-1, engine::PointerPhase::Move, {5, 5}});
    // Two different positions, 20 units apart, so at least one of the moves is a real movement
    // wherever the pointer was before.
    engine::Input::QueuePointer({-1, engine::PointerPhase::Move, {25, 5}});
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/Cursor"));
}

TEST_F(WordSceneTest, TheScoreLabelCountsUpToTheScore) {
    Load({.entries = Entries({"kucing"})});
    controller->ChangeScore(100);
    // The call changes the score but not the label; the label moves only as frames run.
    EXPECT_EQ(TextAt("Canvas/ScoreText"), "0");
    Frames(1);
    // One frame later the label must lie strictly between the old and the new score, which shows
    // that it counts and does not jump.
    std::string early = TextAt("Canvas/ScoreText");
    EXPECT_NE(early, "0");
    EXPECT_NE(early, "100");
    Frames(120);
    EXPECT_EQ(TextAt("Canvas/ScoreText"), "100");
}

TEST_F(WordSceneTest, TheInterstitialIsLoadedAtTheFirstFrameAndShownAtTheEnd) {
    auto network = std::make_unique<engine::FakeAdNetwork>(engine::FakeAdSettings{.LoadLatencySeconds = 0});
    // Ownership moves to MobileAds on the next line, so this plain pointer is good only until the
    // network is replaced at the end of the test.
    engine::FakeAdNetwork* fake = network.get();
    // Has to be installed before Load, because the ad is requested as the game starts.
    engine::MobileAds::SetNetwork(std::move(network));
    struct Uninstall {
        // Runs even when an ASSERT leaves the test early, so the fake network does not stay
        // installed for later tests.
        ~Uninstall() { engine::MobileAds::SetNetwork(nullptr); }
    } uninstall;
    Load({.entries = Entries({"ibu"})});
    EXPECT_TRUE(log.Contains("Loading the interstitial ad."));
    Frames(2);
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : fake"));
    PlayToTheEnd();
    ASSERT_TRUE(FramesUntil([this] { return Shown("Canvas/Victory"); }));
    EXPECT_TRUE(log.Contains("Showing interstitial ad."));
    EXPECT_TRUE(fake->IsShowingFullScreenAd());
    EXPECT_EQ(fake->ShownUnitId(), Ruvenka::RVKGameController::DEFAULT_INTERSTITIAL_UNIT);
    fake->CloseFullScreenAd();
}

TEST_F(WordSceneTest, HintsShownAtTheStartOnlyWhenTheListSaysSo) {
    std::vector<WordWithHints> entries{{"tiga ratus dua", std::string("302"), nullptr},
                                       {"dua puluh", std::string(""), nullptr}};
    Load({.entries = entries, .showHintAtStart = true});
    ASSERT_TRUE(FramesUntil([this] { return TilesReady(); }));
    EXPECT_EQ(controller->hintBonusLoss, 1);
    // The shorter sentence comes first, so the entry with the empty hint is on show here.
    ASSERT_EQ(controller->completeWord, "dua puluh");
    // An empty hint text is a hint all the same.
    EXPECT_TRUE(Shown("Canvas/TextHint"));
    EXPECT_EQ(TextAt("Canvas/TextHint"), "");
    SolveShownWord();
    ASSERT_TRUE(FramesUntil(
        [this] { return TilesReady() && controller->completeWord == "tiga ratus dua"; }));
    EXPECT_TRUE(Shown("Canvas/TextHint"));
    EXPECT_EQ(TextAt("Canvas/TextHint"), "302");
    // The hint button stays on show even though the hint is already visible.
    EXPECT_TRUE(Shown("Canvas/ButtonHint"));
}

TEST_F(WordSceneTest, ListComponentsHandTheirEntriesToTheController) {
    Load({.entries = Entries({"ibu", "bapa"})});
    auto* list = Find("GameController")->GetComponent<Ruvenka::RVKWordsWithHints>();
    // The controller plays the list component's own array: the played entry is emptied there.
    EXPECT_EQ(list->wordsWithHints.get(), controller->wordsWithHints.get());
    // A played entry keeps its place in the array with an empty word, so bapa is still at index 1.
    EXPECT_EQ((*list->wordsWithHints)[0].word, "");
    EXPECT_EQ((*list->wordsWithHints)[1].word, "bapa");
}

TEST_F(WordSceneTest, APlainWordListBecomesEntriesWithoutHintsAndAnEmptyOneStartsNothing) {
    for (std::vector<std::string> words : {std::vector<std::string>{"ibu", "bapa"}, {}}) {
        Load({.plainWords = words});
        Frames(60);
        if (words.empty()) {
            EXPECT_TRUE(controller->wordsWithHints->empty());
            EXPECT_TRUE(Tiles().empty());
            // Without entries no word starts, and so the countdown must not start either.
            EXPECT_FALSE(controller->timeRunning);
        } else {
            // Still two, because the played entry is emptied and not removed.
            ASSERT_EQ(controller->wordsWithHints->size(), 2u);
            EXPECT_EQ(controller->completeWord, "ibu");
            EXPECT_FALSE((*controller->wordsWithHints)[1].textHint);
            // One tile for each letter of ibu; the hidden model tile is not counted.
            EXPECT_EQ(Tiles().size(), 3u);
        }
    }
}

// A maths sentence is solved by any true equation of its tiles; a sentence of words keeps its one
// stored order. The tiles are put in the wanted order left to right, one swap each.
TEST_F(WordSceneTest, ATrueEquationOfTheTilesSolvesAMathsSentenceButWordsKeepTheirOrder) {
    struct Case {
        std::string entry;
        std::vector<std::string> arranged;
        bool solves;
    };
    for (const Case& c : std::vector<Case>{
             {"3 + 5 = 8", {"5", "+", "3", "=", "8"}, true},
             {"lapan bahagi dua sama dengan empat", {"lapan", "bahagi", "empat", "sama", "dengan", "dua"}, true},
             {"3 + 5 = 8", {"5", "+", "8", "=", "3"}, false},
             {"dua puluh satu", {"satu", "puluh", "dua"}, false},
         }) {
        Load({.entries = Entries({c.entry})});
        ASSERT_TRUE(FramesUntil([this] { return TilesReady(); })) << c.entry;
        // A shuffle that already shows the wanted order is moved on by one swap first.
        auto shown = [this] {
            std::vector<std::string> labels;
            for (auto* tile : Tiles()) labels.push_back(Label(tile));
            return labels;
        };
        if (shown() == c.arranged) Swap(Tiles()[0], Tiles()[1]);
        for (size_t i = 0; i < c.arranged.size() && controller->score == 0; ++i) {
            std::vector<engine::GameObject*> tiles = Tiles();
            ASSERT_EQ(tiles.size(), c.arranged.size()) << c.entry;
            for (size_t j = i + 1; j < tiles.size() && Label(tiles[i]) != c.arranged[i]; ++j)
                if (Label(tiles[j]) == c.arranged[i]) Swap(tiles[i], tiles[j]);
        }
        // The solved tiles stay on show a moment, so the order that scored can be read.
        EXPECT_EQ(shown(), c.arranged) << c.entry;
        EXPECT_EQ(controller->score, c.solves ? controller->bonusPerLevel : 0) << c.entry;
    }
}

}  // namespace

