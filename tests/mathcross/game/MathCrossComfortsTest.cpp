// Undo, "Ulang", the hint count and the statistics of a won game, against the board's rules:
// a reward is paid once, a locked tile never moves, and both comforts survive quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "mathcross/game/MathCrossGameSupport.h"
#include "mathcross/game/MathCrossStats.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Int2;

class MathCrossComfortsTest : public MathCrossGameTest {
protected:
    // Drops `tile` on `square` as the view does for a player's drag.
    bool Drop(MathCrossGame& game, const CellPtr& tile, Int2 square) {
        const std::vector<Int2> squares{square};
        return game.MoveTile(tile, squares);
    }
    // Solves the board with drops of every tray tile onto its own square.
    void SolveByDrops(MathCrossGame& game, RecordingView& view) {
        while (!view.pocket->Cells().empty()) {
            const CellPtr tile = view.pocket->Cells().front();
            ASSERT_TRUE(Drop(game, tile, tile->CorrectIndex));
        }
    }
    // Which tiles are in the tray: a tray tile's last square is no place it stands on.
    static std::vector<Int2> TrayTiles(const std::vector<TileState>& tray) {
        std::vector<Int2> tiles;
        for (const TileState& t : tray) tiles.push_back(t.correct);
        return tiles;
    }
    static std::vector<TileState> Movable(const std::vector<CellPtr>& cells) {
        std::vector<TileState> tiles;
        for (const TileState& t : Tiles(cells))
            if (!t.locked) tiles.push_back(t);
        return tiles;
    }
};

TEST_F(MathCrossComfortsTest, UndoTakesEveryMoveBackWithoutPayingARewardTwice) {
    engine::Random::SeedShared(77);
    RecordingView view;
    auto game = NewGame(LevelDifficult::Susah, view);
    ASSERT_FALSE(view.board->RewardsIndexes().empty()) << "pick a seed whose level has a reward";
    const LevelSnapshot start = Snapshot(*game, view);
    const Int2 reward = view.board->RewardsIndexes().front();
    const std::vector<CellPtr> tray = view.pocket->Cells();
    ASSERT_GE(tray.size(), 3u);
    const std::vector<Int2> empty = EmptySquares(*view.board);
    const Int2 other = empty[0] == reward ? empty[1] : empty[0];

    // Onto the reward (a coin), a second tile displaces it, a board move, a drop outside.
    std::vector<LevelSnapshot> seen{start};
    ASSERT_TRUE(Drop(*game, tray[0], reward));
    seen.push_back(Snapshot(*game, view));
    ASSERT_TRUE(Drop(*game, tray[1], reward));
    seen.push_back(Snapshot(*game, view));
    ASSERT_TRUE(Drop(*game, tray[1], other));
    seen.push_back(Snapshot(*game, view));
    ASSERT_FALSE(Drop(*game, tray[1], Int2{-5, -5}));
    seen.push_back(Snapshot(*game, view));
    // A drop back into the tray of a tray tile changes nothing and is no move.
    ASSERT_FALSE(Drop(*game, tray[2], Int2{-5, -5}));
    const int32_t coins = view.coins->Value();
    const std::vector<Int2> rewards = view.board->RewardsIndexes();
    EXPECT_EQ(coins, 1);

    for (size_t i = seen.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(game->CanUndo());
        ASSERT_TRUE(game->Undo());
        LevelSnapshot now = Snapshot(*game, view);
        EXPECT_EQ(now.board, seen[i - 1].board);
        EXPECT_EQ(TrayTiles(now.pocket), TrayTiles(seen[i - 1].pocket));
        // Collected stays collected: the coin is neither taken back nor paid again.
        EXPECT_EQ(view.coins->Value(), coins);
        EXPECT_EQ(view.board->RewardsIndexes(), rewards);
    }
    EXPECT_FALSE(game->CanUndo());
    EXPECT_FALSE(game->Undo());
    ASSERT_TRUE(Drop(*game, tray[0], reward));
    EXPECT_EQ(view.coins->Value(), coins);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Snapshot(*saved), Snapshot(*game, view));
}

TEST_F(MathCrossComfortsTest, UlangRefillsTheTrayAndLeavesLockedTilesOnTheirSquares) {
    engine::Random::SeedShared(77);
    RecordingView view;
    auto game = NewGame(LevelDifficult::Susah, view);
    const size_t fixed = view.board->Cells().size();
    const Int2 reward = view.board->RewardsIndexes().front();
    const std::vector<CellPtr> tray = view.pocket->Cells();
    ASSERT_TRUE(Drop(*game, tray[0], reward));
    ASSERT_TRUE(Drop(*game, tray[1], tray[1]->CorrectIndex));
    ASSERT_TRUE(game->UseHint("LampHint"));
    const std::vector<CellPtr> locked = [&] {
        std::vector<CellPtr> l;
        for (const CellPtr& c : view.board->Cells())
            if (c->IsLocked) l.push_back(c);
        return l;
    }();
    ASSERT_EQ(locked.size(), fixed + 1);
    const LevelSnapshot before = Snapshot(*game, view);
    const int32_t coins = view.coins->Value();
    Frames(40, 1.0f);
    ASSERT_GE(game->GetGameModule<GameTimer>()->Seconds(), 40);

    ASSERT_TRUE(game->Restart());
    // The clock starts again with the board, and is saved so.
    EXPECT_EQ(game->GetGameModule<GameTimer>()->Seconds(), 0);
    EXPECT_EQ(Saved()->Seconds, 0);
    // Only the locked tiles (the fixed ones and the lamp's) stay; every other tile is in the tray.
    EXPECT_EQ(view.board->Cells(), locked);
    EXPECT_EQ(view.pocket->Cells().size(), tray.size() - 1);
    EXPECT_EQ(view.coins->Value(), coins);
    EXPECT_EQ(view.board->RewardsIndexes(), before.rewards);
    EXPECT_EQ(game->HintsUsed(), 1);
    // Nothing left to take off: a second "Ulang" is no move.
    EXPECT_FALSE(game->Restart());

    // "Ulang" is a move too: undone, the board is back as it was.
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Snapshot(*game, view).board.size(), before.board.size());
    EXPECT_EQ(Movable(view.board->Cells()), [&] {
        std::vector<TileState> t;
        for (const TileState& s : before.board)
            if (!s.locked) t.push_back(s);
        return t;
    }());
    EXPECT_EQ(view.coins->Value(), coins);
}

TEST_F(MathCrossComfortsTest, UndoLeavesALampTileOnItsSquareAndSendsTheOtherToTheTray) {
    engine::Random::SeedShared(77);
    RecordingView view;
    auto game = NewGame(LevelDifficult::Susah, view);
    // A tray tile on a square that is not its own; the lamp then puts that square's own tile there.
    std::vector<CellPtr> tray = view.pocket->Cells();
    const CellPtr mover = tray[0];
    const auto owner = std::find_if(tray.begin() + 1, tray.end(), [&](const CellPtr& c) {
        return c->Value != mover->Value;
    });
    ASSERT_NE(owner, tray.end());
    const Int2 square = (*owner)->CorrectIndex;
    ASSERT_TRUE(Drop(*game, mover, square));
    // Leave only the owner in the tray, so the lamp must pick it.
    for (const CellPtr& c : tray) {
        if (c == mover || c == *owner) continue;
        ASSERT_TRUE(Drop(*game, c, c->CorrectIndex));
    }
    if (!game->CanUndo()) GTEST_SKIP() << "the level was solved by the drops";
    ASSERT_EQ(view.pocket->Cells(), std::vector<CellPtr>{*owner});
    ASSERT_TRUE(game->UseHint("LampHint"));
    ASSERT_TRUE((*owner)->IsLocked);
    ASSERT_TRUE(view.pocket->Contains(mover));  // the lamp displaced it

    while (game->Undo()) {
    }
    EXPECT_TRUE(view.board->Contains(*owner));
    EXPECT_EQ((*owner)->CurrentIndex, square);
    EXPECT_TRUE(view.pocket->Contains(mover));
    EXPECT_EQ(Movable(view.board->Cells()).size(), 0u);
}

TEST_F(MathCrossComfortsTest, MovesAndHintsSurviveQuitAndContinue) {
    engine::Random::SeedShared(5);
    RecordingView first;
    auto game = NewGame(LevelDifficult::Sederhana, first);
    const std::vector<CellPtr> tray = first.pocket->Cells();
    const std::vector<Int2> empty = EmptySquares(*first.board);
    ASSERT_TRUE(game->UseHint("LampHint"));
    const LevelSnapshot afterHint = Snapshot(*game, first);
    ASSERT_TRUE(Drop(*game, first.pocket->Cells().front(), EmptySquares(*first.board).front()));
    const LevelSnapshot afterOne = Snapshot(*game, first);
    ASSERT_TRUE(game->Restart());

    progress->OnApplicationQuit();
    game->Destroy();
    game.reset();
    savable.reset();
    progress = StartProgress();

    RecordingView second;
    auto continued = NewGame(LevelDifficult::Unknown, second);
    EXPECT_EQ(continued->HintsUsed(), 1);
    ASSERT_TRUE(continued->Undo());  // the "Ulang"
    EXPECT_EQ(Tiles(second.board->Cells()).size(), afterOne.board.size());
    EXPECT_EQ(TrayTiles(Snapshot(*continued, second).pocket), TrayTiles(afterOne.pocket));
    ASSERT_TRUE(continued->Undo());  // the drop
    EXPECT_EQ(TrayTiles(Snapshot(*continued, second).pocket), TrayTiles(afterHint.pocket));
    EXPECT_FALSE(continued->Undo());  // the hint is no move
}

TEST_F(MathCrossComfortsTest, AGameSavedBeforeTheComfortsContinues) {
    RecordingView first;
    auto game = NewGame(LevelDifficult::Senang, first);
    ASSERT_TRUE(Drop(*game, first.pocket->Cells().front(), EmptySquares(*first.board).front()));
    ASSERT_TRUE(game->UseHint("LampHint"));
    const LevelSnapshot before = Snapshot(*game, first);
    game->Destroy();
    game.reset();
    savable.reset();
    // The text as the game wrote it before moves and hints were kept: the same members up to
    // PocketCells, nothing after.
    std::string text = *Record()->CustomData();
    const size_t cut = text.find(R"(,"HintsUsed":)");
    ASSERT_NE(cut, std::string::npos);
    text = text.substr(0, cut) + "}";
    ASSERT_EQ(text.find("UndoSteps"), std::string::npos);
    progress->SetProgress(Level, text, LevelProgressType::Started);

    RecordingView second;
    auto continued = NewGame(LevelDifficult::Unknown, second);
    EXPECT_EQ(Snapshot(*continued, second).board, before.board);
    EXPECT_EQ(Snapshot(*continued, second).pocket, before.pocket);
    EXPECT_EQ(continued->HintsUsed(), 0);
    EXPECT_FALSE(continued->CanUndo());
    // And it gains the comforts from here on.
    ASSERT_TRUE(Drop(*continued, second.pocket->Cells().front(),
                     EmptySquares(*second.board).front()));
    EXPECT_TRUE(continued->Undo());
    EXPECT_EQ(TrayTiles(Snapshot(*continued, second).pocket), TrayTiles(before.pocket));
}

TEST_F(MathCrossComfortsTest, AWinCountsOnceInTheStatisticsOfItsDifficulty) {
    const DifficultStats none = MathCrossStats::Get(LevelDifficult::Sederhana);
    EXPECT_EQ(none.Won, 0);
    EXPECT_EQ(MathCrossStats::TimeText(none.BestSeconds), "-");

    struct Case {
        bool lamp;  // one lamp hint before the drops
        int seconds;
    };
    for (const Case c : {Case{false, 70}, Case{true, 30}}) {
        progress->ResetProgress(Level);
        RecordingView view;
        auto game = NewGame(LevelDifficult::Sederhana, view);
        Frames(c.seconds, 1.0f);
        if (c.lamp) {
            ASSERT_TRUE(game->UseHint("LampHint"));
        }
        SolveByDrops(*game, view);
        ASSERT_EQ(game->GameState, GameStateType::Win);
        // Over: no undo, no "Ulang", and completing again counts nothing.
        EXPECT_FALSE(game->CanUndo());
        EXPECT_FALSE(game->Undo());
        EXPECT_FALSE(game->Restart());
        EXPECT_EQ(MathCrossStats::HelpText(game->HintsUsed()),
                  c.lamp ? "1 petunjuk digunakan" : "Tanpa bantuan");
        game->Destroy();
    }
    const DifficultStats stats = MathCrossStats::Get(LevelDifficult::Sederhana);
    EXPECT_EQ(stats.Won, 2);
    EXPECT_EQ(stats.WonWithoutHelp, 1);
    EXPECT_EQ(stats.BestSeconds, 30);
    EXPECT_EQ(stats.AverageSeconds(), 50);
    EXPECT_EQ(MathCrossStats::Get(LevelDifficult::Senang).Won, 0);
    EXPECT_EQ(MathCrossStats::SummaryLine(LevelDifficult::Sederhana),
              "Sederhana: menang 2, terbaik 0:30, purata 0:50, tanpa bantuan 1");
}

TEST_F(MathCrossComfortsTest, AHintThatCompletesTheBoardCountsInTheWin) {
    RecordingView view;
    auto game = NewGame(LevelDifficult::Senang, view);
    while (view.pocket->Cells().size() > 1) {
        const CellPtr tile = view.pocket->Cells().front();
        ASSERT_TRUE(Drop(*game, tile, tile->CorrectIndex));
    }
    ASSERT_TRUE(game->UseHint("LampHint"));
    ASSERT_EQ(game->GameState, GameStateType::Win);
    EXPECT_EQ(game->HintsUsed(), 1);
    EXPECT_EQ(MathCrossStats::Get(LevelDifficult::Senang).WonWithoutHelp, 0);
    EXPECT_EQ(MathCrossStats::Get(LevelDifficult::Senang).Won, 1);
}

}  // namespace
}  // namespace morvik::mathcross::test_support
