/*
 * Plays real games of the crossword and checks after each step that the stored record matches what
 * board, pocket, timer and coins hold. NewGame builds a game around a RecordingView, which hands
 * the tests the live board, pocket and coin counter. Moves go in through the board, the pocket or
 * UseHint. The tests then read the outcome back through Saved(), Record() and Snapshot, so live
 * and stored state are compared in one form. Order matters at both ends of a game: subscriptions
 * that must hear the first check belong in onInit, and Destroy has to come before a record's text
 * is expected to stay still.
 */
#include "mathcross/game/MathCrossGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "game/RewardResourceModule.h"
#include "mathcross/game/MathCrossGameSupport.h"
#include "mathcross/model/DifficultRows.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Int2;

TEST_F(MathCrossGameTest, ANewGameIsSavedStartedBeforeTheViewSeesIt) {
    RecordingView view;
    // Sampled inside onInit, because once NewGame has returned the record is Started in either
    // order and the test could not tell which came first.
    bool startedAtViewInit = false;
    std::vector<int> changes;  // per board tile, OnChange calls heard after the view's Init
    view.onInit = [&] {
        startedAtViewInit = progress->IsExistProgress(Level, LevelProgressType::Started);
        // The vector needs its full size before the first event: each listener copies its index i
        // but shares the one vector by reference.
        changes.assign(view.board->Cells().size(), 0);
        for (size_t i = 0; i < view.board->Cells().size(); ++i)
            view.board->Cells()[i]->OnChange += [&changes, i] { ++changes[i]; };
    };
    auto game = NewGame(LevelDifficult::Sederhana, view);

    EXPECT_TRUE(startedAtViewInit);
    EXPECT_EQ(view.inits, 1);
    // The first equation check runs after the view's Init, so every tile view hears its colour.
    EXPECT_FALSE(changes.empty());
    // all_of is true for an empty range, so the check for a non-empty vector before it is what
    // gives this line its force.
    EXPECT_TRUE(std::all_of(changes.begin(), changes.end(), [](int n) { return n > 0; }));

    EXPECT_EQ(game->Difficult(), LevelDifficult::Sederhana);
    EXPECT_EQ(view.difficult, LevelDifficult::Sederhana);
    EXPECT_EQ(view.board->Size(), FindDifficultRow(LevelDifficult::Sederhana)->Size);
    // The pocket's limit equals the number of tiles just dealt, so it starts full and has room
    // again only once a tile has left.
    EXPECT_EQ(view.pocket->MaxSize(), static_cast<int32_t>(view.pocket->Cells().size()));
    EXPECT_EQ(game->GetGameModule<MathCrossSavable>(), savable);
    EXPECT_EQ(game->GetGameModule<RewardResourceModule>(), view.coins);
    ASSERT_NE(game->GetGameModule<GameTimer>(), nullptr);
    EXPECT_TRUE(game->GetGameModule<GameTimer>()->IsStarted());

    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Snapshot(*saved), Snapshot(*game, view));
}

TEST_F(MathCrossGameTest, QuitAndContinueRestoresTheWholeGame) {
    // The fixed seed makes the level repeatable. The two asserts below state what the test needs
    // from it, at least three tray tiles and one reward, and another seed must be picked if
    // generation changes.
    engine::Random::SeedShared(77);
    RecordingView first;
    auto game = NewGame(LevelDifficult::Susah, first);
    // A copy, because each placement takes a tile out of the pocket's own list.
    const std::vector<CellPtr> tray = first.pocket->Cells();
    ASSERT_GE(tray.size(), 3u);
    ASSERT_FALSE(first.board->RewardsIndexes().empty()) << "pick a seed whose level has a reward";

    // A tile on a reward square (one coin), a tile on its own square, and a lamp hint.
    const Int2 reward = first.board->RewardsIndexes().front();
    // A tile has one correct square, so with three or more in the tray at least two belong
    // somewhere other than the reward square and the search finds one.
    CellPtr onReward = *std::find_if(tray.begin(), tray.end(),
                                     [&](const CellPtr& c) { return c->CorrectIndex != reward; });
    ASSERT_TRUE(first.board->TryAddedCell(onReward, reward));
    // Read from the pocket again rather than from the copied tray, so that it cannot be the tile
    // that was just placed on the reward.
    CellPtr placed = first.pocket->Cells().back();
    ASSERT_TRUE(first.board->TryAddedCell(placed, placed->CorrectIndex));
    ASSERT_TRUE(game->UseHint("LampHint"));
    Frames(3, 1.0f);
    ASSERT_EQ(game->GetGameModule<GameTimer>()->Seconds(), 3);
    ASSERT_GE(first.coins->Value(), 1);

    progress->OnApplicationQuit();  // the service's last save asks the game for its state first
    // Must be taken before Destroy and while the first view exists, since it is read from the live
    // objects; it is the yardstick for the second run.
    const LevelSnapshot before = Snapshot(*game, first);
    game->Destroy();
    game.reset();
    // The game and its savable go before the service is replaced, so the second run is built
    // without either of them.
    savable.reset();

    progress = StartProgress();  // the next run reads the file
    RecordingView second;
    // Unknown is requested on purpose: the Susah expected below can then only have come from the
    // saved game.
    auto continued = NewGame(LevelDifficult::Unknown, second);
    EXPECT_EQ(continued->Difficult(), LevelDifficult::Susah);
    EXPECT_EQ(second.difficult, LevelDifficult::Susah);
    EXPECT_EQ(Snapshot(*continued, second), before);
    // Counts the locks directly on the second board's tiles, among them the one set by the lamp
    // hint before quitting.
    EXPECT_EQ(std::count_if(second.board->Cells().begin(), second.board->Cells().end(),
                            [](const CellPtr& c) { return c->IsLocked; }),
              std::count_if(before.board.begin(), before.board.end(),
                            [](const TileState& t) { return t.locked; }));
    // The restored timer goes on counting from the stored seconds.
    Frames(2, 1.0f);
    // Three seconds were stored and two more frames of one second follow, so 5 proves that the
    // timer neither restarted at 0 nor stood still.
    EXPECT_EQ(continued->GetGameModule<GameTimer>()->Seconds(), 5);
}

// The moves run on one game and build on each other, so the rows of the table cannot be reordered
// or run alone. After each one the tile must be in exactly one container and the record must
// already match, with no explicit save between.
TEST_F(MathCrossGameTest, EveryMoveKeepsATileInOneContainerAndIsSaved) {
    RecordingView view;
    auto game = NewGame(LevelDifficult::Sederhana, view);
    const std::vector<CellPtr> tray = view.pocket->Cells();
    ASSERT_GE(tray.size(), 2u);
    // Taken once, before the first move, so empty[0] and empty[1] keep naming the same two squares
    // while the board fills and empties.
    const std::vector<Int2> empty = EmptySquares(*view.board);

    struct Move {
        const char* name;
        std::function<void()> run;
        // The tile whose whereabouts are checked afterwards, which need not be the one that moved.
        CellPtr tile;
        bool onBoard;
    };
    // Traced through: tray[0] lands on empty[0]; tray[1] takes that square and pushes tray[0] back
    // to the pocket; tray[1] moves on to empty[1]; tray[1] returns to the pocket. The second row
    // therefore watches tray[0], the displaced tile, and not tray[1].
    const std::vector<Move> moves = {
        {"pocket to board", [&] { view.board->TryAddedCell(tray[0], empty[0]); }, tray[0], true},
        {"displaced by a pocket tile", [&] { view.board->TryAddedCell(tray[1], empty[0]); },
         tray[0], false},
        {"board tile moved on the board", [&] { view.board->TryAddedCell(tray[1], empty[1]); },
         tray[1], true},
        {"board tile dropped outside", [&] { view.pocket->AddedCell(tray[1], nullptr); }, tray[1],
         false},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        move.run();
        // Both containers are asked, because asking one alone would miss a tile that is held twice
        // or has been lost from both.
        EXPECT_EQ(view.board->Contains(move.tile), move.onBoard);
        EXPECT_EQ(view.pocket->Contains(move.tile), !move.onBoard);
        auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(Snapshot(*saved), Snapshot(*game, view));
    }
}

TEST_F(MathCrossGameTest, ACollectedRewardIsSavedAtOnceWithItsCoin) {
    // With a view that pays the coin, and with none that does.
    for (const bool pays : {true, false}) {
        SCOPED_TRACE(pays ? "paid" : "not paid");
        engine::Random::SeedShared(77);
        // Both passes use the same level, so the record of the first is cleared; otherwise the
        // second could continue that game instead of generating the seeded one.
        progress->ResetProgress(Level);
        RecordingView view;
        view.paysRewards = pays;
        auto game = NewGame(LevelDifficult::Susah, view);
        ASSERT_FALSE(view.board->RewardsIndexes().empty()) << "pick a seed with a reward";
        const Int2 reward = view.board->RewardsIndexes().front();
        // Counted before the move, because collecting shortens the board's list.
        const size_t rewards = view.board->RewardsIndexes().size();

        // Collecting does not depend on the tile: the first one in the pocket is used without
        // asking whether the square is its own.
        ASSERT_TRUE(view.board->TryAddedCell(view.pocket->Cells().front(), reward));

        // Left now (to the main menu, without the file being written), the game must neither
        // offer the same reward again nor forget the coin.
        auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->RewardsIndexes.size(), rewards - 1);
        // The reward is used up in both passes, but the stored coin follows what the view paid: 1
        // in the first pass and 0 in the second.
        EXPECT_EQ(saved->RewardResource, pays ? 1 : 0);
        EXPECT_EQ(Snapshot(*saved), Snapshot(*game, view));
        game->Destroy();
    }
}

TEST_F(MathCrossGameTest, CompletingTheBoardWinsAndMarksTheRecordDone) {
    RecordingView view;
    auto game = NewGame(LevelDifficult::Senang, view);
    // Keeps each end event in order, so a second win or a win with another reason fails the
    // comparison just as a missing one does.
    std::vector<std::pair<GameStateType, GameEndReasonType>> ends;
    game->OnEndGame += [&](GameStateType s, GameEndReasonType r) { ends.emplace_back(s, r); };

    const std::vector<CellPtr> tray = view.pocket->Cells();
    // Walks the copy, since the pocket's list shrinks with each placement. The last tile completes
    // the board and ends the game inside its TryAddedCell call.
    for (const CellPtr& tile : tray)
        ASSERT_TRUE(view.board->TryAddedCell(tile, tile->CorrectIndex));

    EXPECT_EQ(ends, (std::vector<std::pair<GameStateType, GameEndReasonType>>{
                        {GameStateType::Win, GameEndReasonType::Unknown}}));
    EXPECT_EQ(game->GameState, GameStateType::Win);
    EXPECT_EQ(Record()->ProgressType(), LevelProgressType::Done);
    // The record stays behind as Done, yet the savable no longer offers it as a game to continue.
    EXPECT_FALSE(savable->IsExistSave());
    EXPECT_FALSE(game->GetGameModule<GameTimer>()->IsStarted());
}

TEST_F(MathCrossGameTest, SimulateEndGameWinsWithoutSaving) {
    RecordingView view;
    auto game = NewGame(LevelDifficult::Senang, view);
    // A copy taken after the new game has stored itself, so that equality at the end means the
    // simulated win wrote nothing.
    const auto textBefore = Record()->CustomData();
    int ends = 0;
    game->OnEndGame += [&](GameStateType s, GameEndReasonType) { ends += s == GameStateType::Win; };

    game->SimulateEndGame();

    EXPECT_EQ(ends, 1);
    EXPECT_EQ(game->GameState, GameStateType::Win);
    // Unlike a win by play, which marks the record Done, the simulated one leaves it Started.
    EXPECT_EQ(Record()->ProgressType(), LevelProgressType::Started);
    EXPECT_EQ(Record()->CustomData(), textBefore);
}

TEST_F(MathCrossGameTest, LampPlacesAPocketTileAndSendsThePlayersTileBack) {
    RecordingView view;
    auto game = NewGame(LevelDifficult::Sederhana, view);
    std::vector<CellPtr> locked;
    game->OnLockCell += [&](CellPtr c) { locked.push_back(c); };
    const std::vector<CellPtr> tray = view.pocket->Cells();
    ASSERT_GE(tray.size(), 2u);
    // Everything placed but the first tile, whose square the second tile takes instead.
    const CellPtr lampTile = tray[0];
    const CellPtr player = tray[1];
    ASSERT_TRUE(view.board->TryAddedCell(player, lampTile->CorrectIndex));
    for (size_t i = 2; i < tray.size(); ++i)
        ASSERT_TRUE(view.board->TryAddedCell(tray[i], tray[i]->CorrectIndex));
    // The pocket is down to one tile, which leaves the hint no choice, and that tile's square is
    // occupied. The only empty square is the one the player's tile really belongs on.
    ASSERT_EQ(view.pocket->Cells(), std::vector<CellPtr>{lampTile});

    EXPECT_TRUE(game->UseHint("LampHint"));

    EXPECT_TRUE(view.board->Contains(lampTile));
    EXPECT_EQ(lampTile->CurrentIndex, lampTile->CorrectIndex);
    EXPECT_TRUE(lampTile->IsLocked);
    // The displaced tile goes back to the pocket, not to its own square, although that square is
    // free.
    EXPECT_EQ(view.pocket->Cells(), std::vector<CellPtr>{player});
    // The lock is announced once and for the hinted tile alone; the tile sent back is not locked.
    EXPECT_EQ(locked, std::vector<CellPtr>{lampTile});
    // The lock is in the saved game at once, not only at the next move.
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Snapshot(*saved), Snapshot(*game, view));
}

TEST_F(MathCrossGameTest, LampWithAnEmptyPocketFixesMisplacedTilesInBoardOrderAndCanWin) {
    // Three tray tiles in a ring (a on b's square, b on c's, c on a's), everything else in place.
    // The first level, by seed, whose ring leaves all three not correct.
    RecordingView view;
    std::unique_ptr<MathCrossGame> game;
    CellPtr a, b, c;
    // Each seed gives another level. One where a ring tile counts as correct away from its own
    // square is of no use, because the hints below rely on three misplaced tiles.
    for (uint64_t seed = 1; seed < 100 && !game; ++seed) {
        engine::Random::SeedShared(seed);
        // Replacing the view is possible here because the game that used it has been destroyed and
        // reset, so no game is attached while it changes.
        view = RecordingView();
        game = NewGame(LevelDifficult::Sederhana, view);
        const std::vector<CellPtr> tray = view.pocket->Cells();
        ASSERT_GE(tray.size(), 3u);
        a = tray[0], b = tray[1], c = tray[2];
        // With A, B and C as the home squares, the ring puts a on B, b on C and c on A. The first
        // hint swaps a and c, giving a on A and c on B; the second swaps b and c, and all three
        // are home. The three squares start empty, so building the ring displaces nobody.
        ASSERT_TRUE(view.board->TryAddedCell(a, b->CorrectIndex));
        ASSERT_TRUE(view.board->TryAddedCell(b, c->CorrectIndex));
        ASSERT_TRUE(view.board->TryAddedCell(c, a->CorrectIndex));
        for (size_t i = 3; i < tray.size(); ++i)
            ASSERT_TRUE(view.board->TryAddedCell(tray[i], tray[i]->CorrectIndex));
        ASSERT_TRUE(view.pocket->Cells().empty());
        if (a->IsCorrect() || b->IsCorrect() || c->IsCorrect()) {
            game->Destroy();
            game.reset();
        }
    }
    // Fails here if none of the seeds 1 to 99 gave a usable ring.
    ASSERT_TRUE(game);

    // a comes first in board order: it goes home and c, standing there, takes a's old square.
    EXPECT_TRUE(game->UseHint("LampHint"));
    EXPECT_EQ(a->CurrentIndex, a->CorrectIndex);
    EXPECT_TRUE(a->IsLocked);
    EXPECT_EQ(c->CurrentIndex, b->CorrectIndex);
    EXPECT_EQ(game->GameState, GameStateType::Play);

    // b and c are swapped; fixing b completes the board, and the hint still reports success.
    ASSERT_FALSE(b->IsCorrect());
    EXPECT_TRUE(game->UseHint("LampHint"));
    EXPECT_TRUE(b->IsLocked);
    EXPECT_EQ(game->GameState, GameStateType::Win);
    EXPECT_EQ(Record()->ProgressType(), LevelProgressType::Done);
    auto saved = Saved();
    // Winning does not wipe the text: the Done record still carries the final position, with the
    // lock the last hint set.
    ASSERT_TRUE(saved);
    EXPECT_EQ(Snapshot(*saved), Snapshot(*game, view));

    // Nothing left to place: false, and nothing changes.
    const auto text = Record()->CustomData();
    EXPECT_FALSE(game->UseHint("LampHint"));
    EXPECT_EQ(Record()->CustomData(), text);
}

TEST_F(MathCrossGameTest, DestroyStopsListeningToTheLevelAndTheService) {
    RecordingView view;
    auto game = NewGame(LevelDifficult::Senang, view);
    const CellPtr tile = view.pocket->Cells().front();
    game->Destroy();
    // Read after Destroy, so that anything Destroy itself may store is not mistaken for a later
    // write.
    const auto text = Record()->CustomData();

    // The board still accepts the tile, as it works without the game; what is gone is the reaction
    // that empties the pocket and stores the move.
    ASSERT_TRUE(view.board->TryAddedCell(tile, tile->CorrectIndex));
    // A save asks listening games for their state first, so a game still attached would write the
    // new position here.
    progress->Save();

    EXPECT_TRUE(view.pocket->Contains(tile));  // no listener takes it out of the tray any more
    EXPECT_EQ(Record()->CustomData(), text);
}

TEST_F(MathCrossGameTest, WithoutAProgressServiceTheGamePlaysAndStoresNothing) {
    RecordingView view;
    // Built by hand instead of by NewGame, to pass a savable that has no service behind it.
    MathCrossGame game(std::make_shared<MathCrossSavable>(Level, nullptr), config,
                       LevelDifficult::Senang, &view);
    const std::vector<CellPtr> tray = view.pocket->Cells();
    for (const CellPtr& tile : tray)
        ASSERT_TRUE(view.board->TryAddedCell(tile, tile->CorrectIndex));
    EXPECT_TRUE(view.pocket->Cells().empty());
    EXPECT_EQ(game.GameState, GameStateType::Win);
    // The fixture's own service is running all the while, and an empty level list shows that the
    // game found no other way to it.
    EXPECT_TRUE(progress->Levels().empty());
}

// Builds a valid saved game, then damages it one way per case.
TEST_F(MathCrossGameTest, ADamagedSavedGameIsDroppedForANewLevel) {
    std::string valid;
    {
        // The scope ends the first game and its view before the cases start; only the text
        // survives.
        RecordingView view;
        auto game = NewGame(LevelDifficult::Senang, view);
        ASSERT_TRUE(view.board->TryAddedCell(view.pocket->Cells().front(),
                                             view.pocket->Cells().front()->CorrectIndex));
        valid = *Record()->CustomData();
        game->Destroy();
    }
    using engine::Json;
    // Parses the valid text afresh on every call, so each case carries its own damage and none of
    // the others'.
    auto edit = [&valid](std::function<void(Json&)> change) {
        Json json = *engine::ParseJson(valid, "test");
        change(json);
        return engine::DumpJson(json, engine::JsonStyle::Compact);
    };
    struct Case {
        const char* name;
        // Without a value, the record has no text at all, which is a different case from an empty
        // one.
        std::optional<std::string> text;
        // Two cases ask for a definite difficulty, to show that a request outlives the dropped
        // save.
        LevelDifficult requested;
    };
    const LevelDifficult unknown = LevelDifficult::Unknown;
    const std::vector<Case> cases = {
        {"not JSON", valid.substr(0, valid.size() / 2), unknown},
        {"empty text", "", unknown},
        {"no text at all", std::nullopt, unknown},
        {"not an object", "[1,2,3]", LevelDifficult::Pakar},
        {"missing member", edit([](Json& j) { j.erase("RewardsIndexes"); }), unknown},
        {"missing tile member", edit([](Json& j) { j["BoardCells"][0].erase("IsLocked"); }),
         unknown},
        {"mistyped member", edit([](Json& j) { j["PocketSize"] = "3"; }), unknown},
        {"mistyped flag", edit([](Json& j) { j["BoardCells"][0]["IsLocked"] = 1; }), unknown},
        {"fraction", edit([](Json& j) { j["Seconds"] = 1.5; }), unknown},
        {"beyond 32 bits", edit([](Json& j) { j["BoardCells"][0]["Value"] = 4294967297LL; }),
         unknown},
        {"negative board size", edit([](Json& j) { j["BoardSize"]["x"] = -7; }),
         LevelDifficult::Susah},
        {"absurd board size", edit([](Json& j) {
             // Each side fits in 32 bits, but their product is 10^12 squares, which does not.
             j["BoardSize"] = {{"x", 1000000}, {"y", 1000000}};
         }),
         unknown},
        {"tile off the board", edit([](Json& j) {
             // Only x is out of range; y stays legal, so a check of one coordinate alone would not
             // do.
             j["BoardCells"][0]["CurrentIndex"] = {{"x", -1}, {"y", 0}};
         }),
         unknown},
        // Both coordinates odd: never a square of an equation.
        {"tile on a square not in the grid", edit([](Json& j) {
             j["BoardCells"][0]["CurrentIndex"] = {{"x", 1}, {"y", 1}};
         }),
         unknown},
        {"two tiles on one square", edit([](Json& j) {
             // Moving the second tile onto the first one's square also leaves its own square bare,
             // while the number of tiles stays right.
             j["BoardCells"][1]["CurrentIndex"] = j["BoardCells"][0]["CurrentIndex"];
         }),
         unknown},
        {"grid square without a tile", edit([](Json& j) { j["BoardCells"].erase(0); }), unknown},
        {"reward off the grid", edit([](Json& j) {
             // Added to the existing rewards, so the list is otherwise valid and only its last
             // entry is at fault.
             j["RewardsIndexes"].push_back({{"x", 50}, {"y", 50}});
         }),
         unknown},
        {"value zero", edit([](Json& j) { j["BoardCells"][0]["Value"] = 0; }), unknown},
        {"value below the signs", edit([](Json& j) { j["BoardCells"][0]["Value"] = -101; }),
         unknown},
        {"value between the signs and zero",
         edit([](Json& j) { j["PocketCells"][0]["Value"] = -5; }), unknown},
        {"unknown difficulty", edit([](Json& j) { j["Difficult"] = 9; }), unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) {
            progress->SetProgress(Level, *c.text, LevelProgressType::Started);
        } else {
            // SetProgress takes a text, so the case without one is set on the record directly, and
            // still as Started so that it claims to hold a game.
            Record()->SetCustomStr(std::nullopt);
            Record()->SetProgressType(LevelProgressType::Started);
        }
        // Without this, the error logged for an earlier case would satisfy the check below.
        log.Clear();
        RecordingView view;
        auto game = NewGame(c.requested, view);

        // An Unknown request ends in Senang even when the text cannot be parsed, so that value is
        // a default and not read from the save.
        const LevelDifficult expected =
            c.requested == unknown ? LevelDifficult::Senang : c.requested;
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "saved game cannot be continued"));
        EXPECT_EQ(game->Difficult(), expected);
        EXPECT_EQ(view.board->Size(), FindDifficultRow(expected)->Size);
        // The damaged game left the file when it was dropped; the new level is Started.
        auto file = engine::ParseJson(*ReadAppFile("LevelsProgressData.json"), "test");
        ASSERT_TRUE(file);
        // The file lags behind memory: it shows the write made when the damaged game was dropped,
        // while the new level is so far only in the record checked next.
        EXPECT_EQ((*file)["Levels"][0]["p"], 0);
        EXPECT_EQ((*file)["Levels"][0]["c"], "");
        EXPECT_EQ(Record()->ProgressType(), LevelProgressType::Started);
        auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(Snapshot(*saved), Snapshot(*game, view));
        game->Destroy();
    }
}

}  // namespace
}  // namespace morvik::mathcross::test_support
