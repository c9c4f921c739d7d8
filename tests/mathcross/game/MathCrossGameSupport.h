// Ground for the math-cross game tests: a started progress service in an app folder of the
// test's own, a frame driver for the timer, a view that records what the game hands it (and pays
// collected rewards as the real view does), snapshots of a level that compare a live game with a
// saved one, and an equation checker written independently of the board's.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "frame/Updater.h"
#include "game/GameTimer.h"
#include "mathcross/game/IGameView.h"
#include "mathcross/game/LevelSaveModel.h"
#include "mathcross/game/MathCrossGame.h"
#include "mathcross/game/MathCrossGameConfig.h"
#include "mathcross/game/MathCrossSavable.h"
#include "services/LevelsProgressService.h"
#include "services/ServiceTestSupport.h"

namespace morvik::mathcross::test_support {

// Records the level the game hands over; pays one coin per collected reward like the real view.
class RecordingView : public IGameView {
public:
    void Init(LevelDifficult difficult, std::shared_ptr<Board> board,
              std::shared_ptr<Pocket> pocket,
              std::shared_ptr<RewardResourceModule> rewardResourceModule) override {
        ++inits;
        this->difficult = difficult;
        this->board = board;
        this->pocket = pocket;
        coins = rewardResourceModule;
        if (paysRewards) {
            board->OnCollectReward +=
                [coins = coins](engine::Int2) { coins->IncResource(1, nullptr); };
        }
        if (onInit) onInit();
    }

    bool paysRewards = true;
    int inits = 0;
    LevelDifficult difficult = LevelDifficult::Unknown;
    std::shared_ptr<Board> board;
    std::shared_ptr<Pocket> pocket;
    std::shared_ptr<RewardResourceModule> coins;
    std::function<void()> onInit;
};

struct TileState {
    engine::Int2 correct;
    engine::Int2 current;
    int32_t value = 0;
    bool locked = false;
    bool operator==(const TileState&) const = default;
};

// Everything a saved game keeps, in a form that compares.
struct LevelSnapshot {
    engine::Int2 size;
    int32_t pocketSize = 0;
    int32_t seconds = 0;
    LevelDifficult difficult = LevelDifficult::Unknown;
    int32_t coins = 0;
    std::vector<engine::Int2> grid;
    std::vector<engine::Int2> rewards;
    std::vector<TileState> board;
    std::vector<TileState> pocket;
    bool operator==(const LevelSnapshot&) const = default;
};

inline void PrintTo(const LevelSnapshot& s, std::ostream* os) {
    *os << "size " << s.size.ToString() << " pocket " << s.pocketSize << " seconds " << s.seconds
        << " difficult " << ToString(s.difficult) << " coins " << s.coins << " grid "
        << s.grid.size() << " rewards " << s.rewards.size() << " board " << s.board.size()
        << " pocket tiles " << s.pocket.size();
}

inline std::vector<TileState> Tiles(const std::vector<CellPtr>& cells) {
    std::vector<TileState> tiles;
    for (const CellPtr& c : cells)
        tiles.push_back({c->CorrectIndex, c->CurrentIndex, c->Value, c->IsLocked});
    return tiles;
}

inline LevelSnapshot Snapshot(const MathCrossGame& game, const RecordingView& view) {
    return {view.board->Size(),
            view.pocket->MaxSize(),
            game.GetGameModule<GameTimer>()->Seconds(),
            game.Difficult(),
            view.coins->Value(),
            view.board->GridIndexes(),
            view.board->RewardsIndexes(),
            Tiles(view.board->Cells()),
            Tiles(view.pocket->Cells())};
}

inline LevelSnapshot Snapshot(const LevelSaveModel& m) {
    return {m.BoardSize,      m.PocketSize,        m.Seconds,
            m.Difficult,      m.RewardResource,    m.GridIndexes,
            m.RewardsIndexes, Tiles(m.BoardCells), Tiles(m.PocketCells)};
}

// Whether every grid square holds a tile and every equation holds, read strictly left to right
// with the pending operator kept; written apart from the board so it can check the board.
// An equation is a run of three or more grid squares along x or y.
inline bool AllSquaresFilledAndEquationsHold(const Board& board) {
    std::set<std::pair<int32_t, int32_t>> grid;
    for (engine::Int2 s : board.GridIndexes()) grid.insert({s.x, s.y});
    std::map<std::pair<int32_t, int32_t>, int32_t> values;
    for (const CellPtr& c : board.Cells())
        values[{c->CurrentIndex.x, c->CurrentIndex.y}] = c->Value;
    if (values.size() != grid.size()) return false;
    auto evaluate = [](const std::vector<int32_t>& side) {
        int64_t acc = 0;
        int32_t op = SignAdd;
        for (int32_t v : side) {
            if (v >= SignAdd && v <= SignMul) {
                op = v;
            } else if (v != SignEql) {
                if (op == SignAdd) acc += v;
                if (op == SignSub) acc -= v;
                if (op == SignMul) acc *= v;
                if (op == SignDiv) acc /= (v == 0 ? 1 : v);
            }
        }
        return acc;
    };
    for (auto [x, y] : grid) {
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            if (grid.count({x - dx, y - dy})) continue;  // not the start of a run
            std::vector<int32_t> run;
            for (int32_t k = 0; grid.count({x + k * dx, y + k * dy}); ++k)
                run.push_back(values.at({x + k * dx, y + k * dy}));
            if (run.size() < 3) continue;
            auto equals = std::find(run.begin(), run.end(), SignEql);
            if (equals == run.end()) return false;
            if (evaluate({run.begin(), equals}) != evaluate({equals + 1, run.end()})) return false;
        }
    }
    return true;
}

class MathCrossGameTest : public testing_support::ServiceTest {
protected:
    static constexpr int32_t Level = 1;

    MathCrossGameTest() {
        Make("AppStart")->AddComponent<Updater>();
        progress = StartProgress();
    }

    // A progress service that reads the progress file, as at app start.
    LevelsProgressService* StartProgress() {
        auto* service = MakeService<LevelsProgressService>("LevelsProgressService");
        EXPECT_EQ(StartService(service), std::optional<bool>(true));
        return service;
    }

    // A game of level 1 through a new saver, as the game view builds it.
    std::unique_ptr<MathCrossGame> NewGame(LevelDifficult difficult, RecordingView& view) {
        savable = std::make_shared<MathCrossSavable>(Level, progress);
        return std::make_unique<MathCrossGame>(savable, config, difficult, &view);
    }

    LevelProgressRef Record() { return progress->GetProgress(Level, nullptr, false); }
    // The record's text read back as a saved game.
    std::optional<LevelSaveModel> Saved() {
        const auto& text = Record()->CustomData();
        if (!text) return std::nullopt;
        return LevelSaveModel::FromText(*text);
    }

    // The squares of the grid without a tile, in grid order.
    static std::vector<engine::Int2> EmptySquares(const Board& board) {
        std::vector<engine::Int2> empty;
        for (engine::Int2 s : board.GridIndexes()) {
            bool held = false;
            for (const CellPtr& c : board.Cells()) held = held || c->CurrentIndex == s;
            if (!held) empty.push_back(s);
        }
        return empty;
    }

    std::shared_ptr<const MathCrossGameConfig> config = MathCrossGameConfig::CreateDefault();
    LevelsProgressService* progress = nullptr;
    std::shared_ptr<MathCrossSavable> savable;
};

}  // namespace morvik::mathcross::test_support
