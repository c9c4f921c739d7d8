// Many seeded games driven by random moves, the way a player's drags reach the model: drops on
// random squares (inside and just outside the grid), drops outside the board, swaps, lamp hints,
// and one quit-and-continue in the middle. After every step the game must keep each tile in
// exactly one container, report completion exactly when every equation holds, and have saved
// exactly the live state.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "mathcross/game/MathCrossGameSupport.h"
#include "support/SlowTests.h"

namespace morvik::mathcross::test_support {
namespace {

using engine::Int2;

class Player {
public:
    Player(uint64_t seed, RecordingView& view) : _random(seed), _view(view) {}

    void Step(MathCrossGame& game) {
        const int32_t kind = _random.Range(0, 100);
        Board& board = *_view.board;
        Pocket& pocket = *_view.pocket;
        if (kind < 30) {
            if (CellPtr tile = Pick(pocket.Cells(), false)) Drop(tile, RandomSquare());
        } else if (kind < 55) {
            if (CellPtr tile = Pick(board.Cells(), true)) Drop(tile, RandomSquare());
        } else if (kind < 65) {
            if (CellPtr tile = Pick(board.Cells(), true)) pocket.AddedCell(tile, nullptr);
        } else if (kind < 80) {
            CellPtr tile = Pick(board.Cells(), true);
            CellPtr other = Pick(board.Cells(), false);
            if (tile && other) Drop(tile, other->CurrentIndex);
        } else if (kind < 90) {
            game.UseHint("LampHint");
        } else {
            if (CellPtr tile = Pick(pocket.Cells(), false)) Drop(tile, tile->CorrectIndex);
        }
    }

private:
    // A random tile of the list, only unlocked ones when asked; none when there is none.
    CellPtr Pick(const std::vector<CellPtr>& cells, bool unlockedOnly) {
        std::vector<CellPtr> candidates;
        for (const CellPtr& c : cells)
            if (!unlockedOnly || !c->IsLocked) candidates.push_back(c);
        if (candidates.empty()) return nullptr;
        return candidates[_random.Range(0, static_cast<int32_t>(candidates.size()))];
    }

    // Any square of the board or of the ring just around it.
    Int2 RandomSquare() {
        const Int2 size = _view.board->Size();
        return {_random.Range(-1, size.x + 1), _random.Range(-1, size.y + 1)};
    }

    // As the view drops a tile: on the square if the board takes it, else into the tray.
    void Drop(const CellPtr& tile, Int2 square) {
        if (!_view.board->TryAddedCell(tile, square)) _view.pocket->AddedCell(tile, nullptr);
    }

    engine::Random _random;
    RecordingView& _view;
};

class MathCrossGameSoakTest : public MathCrossGameTest {
protected:
    void CheckInvariants(const MathCrossGame& game, const RecordingView& view, size_t tileCount) {
        std::set<const Cell*> seen;
        for (const auto* cells : {&view.board->Cells(), &view.pocket->Cells()})
            for (const CellPtr& c : *cells) ASSERT_TRUE(seen.insert(c.get()).second);
        ASSERT_EQ(seen.size(), tileCount);
        std::set<std::pair<int32_t, int32_t>> squares;
        for (const CellPtr& c : view.board->Cells())
            ASSERT_TRUE(squares.insert({c->CurrentIndex.x, c->CurrentIndex.y}).second);

        const bool complete = view.board->IsComplete();
        ASSERT_EQ(complete, AllSquaresFilledAndEquationsHold(*view.board));
        if (complete) {
            ASSERT_EQ(game.GameState, GameStateType::Win);
        }
        ASSERT_EQ(Record()->ProgressType(),
                  complete ? LevelProgressType::Done : LevelProgressType::Started);
        auto saved = Saved();
        ASSERT_TRUE(saved);
        ASSERT_EQ(Snapshot(*saved), Snapshot(game, view));
    }
};

TEST_F(MathCrossGameSoakTest, RandomPlayKeepsTheGameConsistent) {
    const LevelDifficult difficulties[] = {LevelDifficult::Senang, LevelDifficult::Sederhana,
                                           LevelDifficult::Susah, LevelDifficult::Pakar};
    const int Games = static_cast<int>(testing_support::SlowTestCount(24));
    constexpr int MaxSteps = 240;
    int wins = 0;
    for (int g = 0; g < Games; ++g) {
        SCOPED_TRACE(testing::Message() << "game " << g);
        engine::Random::SeedShared(1000 + g);
        progress->ResetProgress(Level);  // the main menu resets the record for a new game
        auto view = std::make_unique<RecordingView>();
        auto game = NewGame(difficulties[g % 4], *view);
        auto player = std::make_unique<Player>(5000 + g, *view);
        const size_t tiles = view->board->Cells().size() + view->pocket->Cells().size();
        for (int step = 0; step < MaxSteps && game->GameState == GameStateType::Play; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            if (step == MaxSteps / 3) {
                progress->Save();  // the app goes to the background and is closed
                const LevelSnapshot before = Snapshot(*game, *view);
                game->Destroy();
                game.reset();
                view = std::make_unique<RecordingView>();
                game = NewGame(LevelDifficult::Unknown, *view);
                ASSERT_EQ(Snapshot(*game, *view), before);
                player = std::make_unique<Player>(7000 + g, *view);
            }
            player->Step(*game);
            CheckInvariants(*game, *view, tiles);
            if (HasFatalFailure()) return;
        }
        wins += game->GameState == GameStateType::Win;
        game->Destroy();
    }
    // The lamp alone finishes most games within the steps; a soak that never wins tests little.
    EXPECT_GT(wins, Games / 2);
}

}  // namespace
}  // namespace morvik::mathcross::test_support
