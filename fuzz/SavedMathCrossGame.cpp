// The saved math-cross game's text, as a player's edit or a crash may leave it in the progress
// file: any bytes at all.
//
// Checked for every input, besides not crashing or hanging:
// - the reader accepts a text only when it is JSON (the engine's serialiser agrees), logs exactly
//   one error line when it refuses, and none when it accepts, but for one warning when it drops
//   moves that do not fit the level (then it keeps no move);
// - what it reads is exactly what the serialiser finds in that JSON under the record's member
//   names (other members ignored), and describes a level no check refuses;
// - the accepted record writes back to a text that reads to the same record and writes to the
//   same bytes, so a continue/save cycle can never drift;
// - a board and a tray built from it survive the equation check, the completion test and the lamp
//   hint, which keeps every tile in one container and only ever locks a tile on its own square.
#include <memory>
#include <set>
#include <string>

#include "engine/io/Json.h"
#include "game/Game.h"
#include "mathcross/game/LampHint.h"
#include "mathcross/game/LevelSaveModel.h"
#include "mathcross/model/Board.h"
#include "mathcross/model/Pocket.h"
#include "support/FuzzSupport.h"

namespace {

using engine::Json;
using morvik::mathcross::Board;
using morvik::mathcross::CellPtr;
using morvik::mathcross::LampHint;
using morvik::mathcross::LevelSaveModel;
using morvik::mathcross::Pocket;

// The game the lamp is run on; the lamp does not look at it.
class NoGame : public morvik::Game {
protected:
    void InitHints() override {}
};

// The record's members as the serialiser reads them from `root`, in the record's own text form;
// the members added later take their defaults when absent, and the moves none when dropped.
std::string Canonical(const Json& root, bool movesDropped) {
    auto square = [](const Json& s) { return Json{{"x", s.at("x")}, {"y", s.at("y")}}; };
    auto squares = [&](const Json& list) {
        Json out = Json::array();
        for (const Json& s : list) out.push_back(square(s));
        return out;
    };
    auto cells = [&](const Json& list) {
        Json out = Json::array();
        for (const Json& c : list)
            out.push_back({{"CorrectIndex", square(c.at("CorrectIndex"))},
                           {"CurrentIndex", square(c.at("CurrentIndex"))},
                           {"Value", c.at("Value")},
                           {"IsLocked", c.at("IsLocked")}});
        return out;
    };
    Json out = Json::object();
    out["BoardSize"] = square(root.at("BoardSize"));
    for (const char* name : {"PocketSize", "Seconds", "Difficult", "RewardResource"})
        out[name] = root.at(name);
    out["GridIndexes"] = squares(root.at("GridIndexes"));
    out["RewardsIndexes"] = squares(root.at("RewardsIndexes"));
    out["BoardCells"] = cells(root.at("BoardCells"));
    out["PocketCells"] = cells(root.at("PocketCells"));
    out["HintsUsed"] = root.contains("HintsUsed") ? root.at("HintsUsed") : Json(0);
    Json steps = Json::array();
    if (!movesDropped && root.contains("UndoSteps")) {
        for (const Json& step : root.at("UndoSteps")) {
            Json tiles = Json::array();
            for (const Json& t : step) {
                Json tile = {{"Tile", square(t.at("Tile"))}};
                if (t.contains("From")) tile["From"] = square(t.at("From"));
                tiles.push_back(tile);
            }
            steps.push_back(tiles);
        }
    }
    out["UndoSteps"] = steps;
    return engine::DumpJson(out, engine::JsonStyle::Compact);
}

void CheckPlay(LevelSaveModel& model) {
    auto board = std::make_shared<Board>(model.BoardCells, model.GridIndexes, model.RewardsIndexes,
                                         model.BoardSize);
    auto pocket = std::make_shared<Pocket>(model.PocketCells, model.PocketSize);
    std::set<const morvik::mathcross::Cell*> tiles;
    for (const CellPtr& c : model.BoardCells) tiles.insert(c.get());
    for (const CellPtr& c : model.PocketCells) tiles.insert(c.get());
    // The game's listeners, reduced to keeping each tile in one container.
    board->OnAddedCell += [&](CellPtr c) { pocket->RemoveCell(c); };
    board->OnRemoveCell += [&](CellPtr c) { pocket->AddedCell(c, nullptr); };
    pocket->OnAddedCell += [&](CellPtr c) { board->RemoveCell(c); };
    board->CheckCrossState();
    board->IsComplete();

    LampHint lamp(board, pocket);
    lamp.OnLockCell += [](CellPtr c) { FUZZ_CHECK(c->CurrentIndex == c->CorrectIndex); };
    NoGame game;
    for (size_t i = 0; i < tiles.size() + 1 && lamp.Run(game); ++i) {
    }
    size_t held = 0;
    for (const CellPtr& c : board->Cells()) held += tiles.count(c.get()) && !pocket->Contains(c);
    for (const CellPtr& c : pocket->Cells()) held += tiles.count(c.get()) && !board->Contains(c);
    FUZZ_CHECK(held == tiles.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    fuzz::LogCounter& log = fuzz::LogCounter::Start();
    std::optional<LevelSaveModel> model = LevelSaveModel::FromText(text);
    if (!model) {
        FUZZ_CHECK(log.Errors() == 1);
        return 0;
    }
    const bool movesDropped = log.Warnings() == 1;
    FUZZ_CHECK(log.Errors() == 0 && log.Warnings() <= 1);
    FUZZ_CHECK(!movesDropped || model->UndoSteps.empty());
    FUZZ_CHECK(model->FindInconsistency().empty() && model->FindHistoryFault().empty());

    std::optional<Json> json = engine::ParseJson(text, "fuzz input");
    FUZZ_CHECK(json.has_value());
    const std::string written = model->ToText();
    FUZZ_CHECK(Canonical(*json, movesDropped) == written);

    std::optional<LevelSaveModel> again = LevelSaveModel::FromText(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->ToText() == written);

    CheckPlay(*model);
    return 0;
}
