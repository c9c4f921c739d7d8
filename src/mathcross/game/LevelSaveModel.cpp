#include "mathcross/game/LevelSaveModel.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/Board.h"

namespace morvik::mathcross {

namespace {

using engine::Format;
using engine::Int2;
using engine::Json;

// --- Writing: the record as a document in its member order, dumped compact. ---

// Members are set one by one: an initializer list would copy every value once more.
Json SquareJson(Int2 square) {
    Json out = Json::object();
    out["x"] = square.x;
    out["y"] = square.y;
    return out;
}

Json SquaresJson(const std::vector<Int2>& squares) {
    Json out = Json::array();
    for (Int2 square : squares) out.push_back(SquareJson(square));
    return out;
}

Json CellsJson(const std::vector<CellPtr>& cells) {
    Json out = Json::array();
    for (const CellPtr& cell : cells) {
        Json& item = out.emplace_back(Json::object());
        item["CorrectIndex"] = SquareJson(cell->CorrectIndex);
        item["CurrentIndex"] = SquareJson(cell->CurrentIndex);
        item["Value"] = cell->Value;
        item["IsLocked"] = cell->IsLocked;
    }
    return out;
}

Json StepsJson(const std::vector<MoveStep>& steps) {
    Json out = Json::array();
    for (const MoveStep& step : steps) {
        Json& tiles = out.emplace_back(Json::array());
        for (const TileStep& tile : step) {
            Json& item = tiles.emplace_back(Json::object());
            item["Tile"] = SquareJson(tile.Tile);
            if (tile.From) item["From"] = SquareJson(*tile.From);
        }
    }
    return out;
}

// --- Reading: the JSON library parses; a guard refuses what it lets through but a saved game
// must not hold, and the record is then read strictly from the document. ---

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) {
    throw ReadError(what);
}

// Watches the library's parse events and refuses a member given twice in one object (the library
// would keep the last, so an edit could hide behind an earlier copy) and nesting deeper than
// MaxDepth. It keeps the containers open around the current value, so a fault names its place:
// "BoardCells[3]: CurrentIndex: x: given twice".
class ParseGuard {
public:
    static constexpr size_t MaxDepth = 256;

    bool operator()(Json::parse_event_t event, const Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (_open.size() >= MaxDepth) Fail("nested too deeply");
                CountItem();
                _open.push_back({event == Json::parse_event_t::array_start, 0, _keys.size()});
                break;
            case Json::parse_event_t::key:
                _keys.push_back(parsed.get<std::string>());
                break;
            case Json::parse_event_t::value:
                CountItem();
                break;
            case Json::parse_event_t::object_end:
                // The library folds a repeated name into one member.
                if (parsed.size() != _keys.size() - _open.back().firstKey) FailRepeatedName();
                _keys.resize(_open.back().firstKey);
                _open.pop_back();
                break;
            case Json::parse_event_t::array_end:
                _open.pop_back();
                break;
        }
        return true;
    }

private:
    struct Open {
        bool isArray;
        size_t items;     // of an array, so far
        size_t firstKey;  // of an object, in _keys
    };

    void CountItem() {
        if (!_open.empty() && _open.back().isArray) ++_open.back().items;
    }

    [[noreturn]] void FailRepeatedName() const {
        std::vector<std::string> names(_keys.begin() + static_cast<ptrdiff_t>(_open.back().firstKey),
                                       _keys.end());
        std::sort(names.begin(), names.end());
        const auto repeated = std::adjacent_find(names.begin(), names.end());
        std::string path;
        // The place of each open container inside the one around it.
        for (size_t i = 0; i + 1 < _open.size(); ++i) {
            if (_open[i].isArray) {
                path += Format("[{0}]", _open[i].items - 1);
            } else {
                if (!path.empty()) path += ": ";
                path += _keys[_open[i + 1].firstKey - 1];
            }
        }
        if (!path.empty()) path += ": ";
        Fail(Format("{0}{1}: given twice", path, *repeated));
    }

    std::vector<Open> _open;
    std::vector<std::string> _keys;  // the names of each open object so far, outermost first
};

Json Parse(std::string_view text) {
    ParseGuard guard;
    return Json::parse(text.begin(), text.end(),
                       [&guard](int, Json::parse_event_t event, Json& parsed) {
                           return guard(event, parsed);
                       });
}

// Runs `read`, naming `name` (a member, or "[i]" for an item) in front of its fault's place.
template <typename Read>
void Within(const std::string& name, Read&& read) {
    try {
        read();
    } catch (const ReadError& error) {
        const std::string_view inner = error.what();
        Fail(Format(inner.front() == '[' ? "{0}{1}" : "{0}: {1}", name, inner));
    }
}

void RequireObject(const Json& json) {
    if (!json.is_object()) Fail("expected an object");
}

// Reads the member `name` of `object` with `read`; a missing one is a fault unless `optional`.
template <typename Read>
void ReadMember(const Json& object, const char* name, Read&& read, bool optional = false) {
    const auto found = object.find(name);
    if (found == object.end()) {
        if (optional) return;
        Fail(Format("missing member {0}", name));
    }
    Within(name, [&] { read(*found); });
}

template <typename Read>
void ReadItems(const Json& array, Read&& read) {
    if (!array.is_array()) Fail("expected an array");
    for (size_t i = 0; i < array.size(); ++i) Within(Format("[{0}]", i), [&] { read(array[i]); });
}

// An integer in integer form (no fraction or exponent) that fits 32 bits.
int32_t ReadInt(const Json& json) {
    if (!json.is_number_integer()) Fail("expected an integer");
    const bool inRange = json.is_number_unsigned() ? std::in_range<int32_t>(json.get<uint64_t>())
                                                   : std::in_range<int32_t>(json.get<int64_t>());
    if (!inRange) Fail("integer out of range");
    return json.get<int32_t>();
}

bool ReadBool(const Json& json) {
    if (!json.is_boolean()) Fail("expected true or false");
    return json.get<bool>();
}

Int2 ReadSquare(const Json& json) {
    RequireObject(json);
    Int2 square;
    ReadMember(json, "x", [&](const Json& j) { square.x = ReadInt(j); });
    ReadMember(json, "y", [&](const Json& j) { square.y = ReadInt(j); });
    return square;
}

std::vector<Int2> ReadSquares(const Json& json) {
    std::vector<Int2> squares;
    ReadItems(json, [&](const Json& item) { squares.push_back(ReadSquare(item)); });
    return squares;
}

std::vector<CellPtr> ReadCells(const Json& json) {
    std::vector<CellPtr> cells;
    ReadItems(json, [&](const Json& item) {
        RequireObject(item);
        Int2 correct, current;
        int32_t value = 0;
        bool isLocked = false;
        ReadMember(item, "CorrectIndex", [&](const Json& j) { correct = ReadSquare(j); });
        ReadMember(item, "CurrentIndex", [&](const Json& j) { current = ReadSquare(j); });
        ReadMember(item, "Value", [&](const Json& j) { value = ReadInt(j); });
        ReadMember(item, "IsLocked", [&](const Json& j) { isLocked = ReadBool(j); });
        auto cell = std::make_shared<Cell>(value, correct);
        cell->SetCurrentIndex(current);
        cell->IsLocked = isLocked;
        cells.push_back(std::move(cell));
    });
    return cells;
}

std::vector<MoveStep> ReadSteps(const Json& json) {
    std::vector<MoveStep> steps;
    ReadItems(json, [&](const Json& move) {
        MoveStep& step = steps.emplace_back();
        ReadItems(move, [&](const Json& item) {
            RequireObject(item);
            TileStep& tile = step.emplace_back();
            ReadMember(item, "Tile", [&](const Json& j) { tile.Tile = ReadSquare(j); });
            // A tile that came from the tray has no square to go back to.
            ReadMember(item, "From", [&](const Json& j) { tile.From = ReadSquare(j); }, true);
        });
    });
    return steps;
}

LevelSaveModel ReadModel(const Json& root) {
    RequireObject(root);
    LevelSaveModel model;
    ReadMember(root, "BoardSize", [&](const Json& j) { model.BoardSize = ReadSquare(j); });
    ReadMember(root, "PocketSize", [&](const Json& j) { model.PocketSize = ReadInt(j); });
    ReadMember(root, "Seconds", [&](const Json& j) { model.Seconds = ReadInt(j); });
    ReadMember(root, "Difficult",
               [&](const Json& j) { model.Difficult = static_cast<LevelDifficult>(ReadInt(j)); });
    ReadMember(root, "RewardResource", [&](const Json& j) { model.RewardResource = ReadInt(j); });
    ReadMember(root, "GridIndexes", [&](const Json& j) { model.GridIndexes = ReadSquares(j); });
    ReadMember(root, "RewardsIndexes",
               [&](const Json& j) { model.RewardsIndexes = ReadSquares(j); });
    ReadMember(root, "BoardCells", [&](const Json& j) { model.BoardCells = ReadCells(j); });
    ReadMember(root, "PocketCells", [&](const Json& j) { model.PocketCells = ReadCells(j); });
    // A game saved before hints were counted and moves kept has neither.
    ReadMember(root, "HintsUsed", [&](const Json& j) { model.HintsUsed = ReadInt(j); }, true);
    ReadMember(root, "UndoSteps", [&](const Json& j) { model.UndoSteps = ReadSteps(j); }, true);
    return model;
}

bool IsTileValue(int32_t value) {
    return value >= 1 || (value >= SignAdd && value <= SignEql);
}

// Squares of one board, as a flat table of flags.
class SquareSet {
public:
    explicit SquareSet(Int2 size)
        : _width(size.x), _height(size.y), _flags(static_cast<size_t>(size.x) * size.y, false) {}
    bool IsOnBoard(Int2 s) const { return s.x >= 0 && s.y >= 0 && s.x < _width && s.y < _height; }
    bool Has(Int2 s) const { return IsOnBoard(s) && _flags[Flat(s)]; }
    // Adds an on-board square; false when it was there already.
    bool Insert(Int2 s) {
        if (_flags[Flat(s)]) return false;
        _flags[Flat(s)] = true;
        return true;
    }

private:
    size_t Flat(Int2 s) const { return static_cast<size_t>(s.x) * _height + s.y; }
    int32_t _width;
    int32_t _height;
    std::vector<bool> _flags;
};

}  // namespace

std::string LevelSaveModel::ToText() const {
    Json root = Json::object();
    root["BoardSize"] = SquareJson(BoardSize);
    root["PocketSize"] = PocketSize;
    root["Seconds"] = Seconds;
    root["Difficult"] = static_cast<int32_t>(Difficult);
    root["RewardResource"] = RewardResource;
    root["GridIndexes"] = SquaresJson(GridIndexes);
    root["RewardsIndexes"] = SquaresJson(RewardsIndexes);
    root["BoardCells"] = CellsJson(BoardCells);
    root["PocketCells"] = CellsJson(PocketCells);
    root["HintsUsed"] = HintsUsed;
    root["UndoSteps"] = StepsJson(UndoSteps);
    return engine::DumpJson(root, engine::JsonStyle::Compact);
}

std::optional<LevelSaveModel> LevelSaveModel::FromText(std::string_view text) {
    LevelSaveModel model;
    try {
        model = ReadModel(Parse(text));
    } catch (const std::exception& error) {
        engine::Log::ErrorFormat("LevelSaveModel: the saved game cannot be read: {0}",
                                 error.what());
        return std::nullopt;
    }
    if (std::string fault = model.FindInconsistency(); !fault.empty()) {
        engine::Log::ErrorFormat("LevelSaveModel: the saved game is not a consistent level: {0}",
                                 fault);
        return std::nullopt;
    }
    // The moves are a comfort: a damaged list costs the pupil the undo, never the game.
    if (std::string fault = model.FindHistoryFault(); !fault.empty()) {
        engine::Log::WarningFormat(
            "LevelSaveModel: the saved moves are dropped, the game continues: {0}", fault);
        model.UndoSteps.clear();
    }
    return model;
}

std::string LevelSaveModel::FindHistoryFault() const {
    SquareSet grid(BoardSize);
    for (Int2 square : GridIndexes) grid.Insert(square);
    for (size_t i = 0; i < UndoSteps.size(); ++i) {
        SquareSet tiles(BoardSize);
        if (UndoSteps[i].empty()) return Format("move {0} moves no tile", i);
        for (const TileStep& tile : UndoSteps[i]) {
            // Every tile's own square is a grid square, and no two tiles share one.
            if (!grid.Has(tile.Tile) || !tiles.Insert(tile.Tile))
                return Format("move {0} names the tile of {1} wrongly", i, tile.Tile);
            if (tile.From && !grid.Has(*tile.From))
                return Format("move {0} puts a tile back on {1}, which is not on the grid", i,
                              *tile.From);
        }
    }
    return {};
}

std::string LevelSaveModel::FindInconsistency() const {
    const int32_t maxSide = LevelsGenerator::MaxSide;
    if (BoardSize.x < 0 || BoardSize.y < 0 || BoardSize.x > maxSide || BoardSize.y > maxSide)
        return Format("the board size {0} is outside 0 to {1}", BoardSize, maxSide);
    const int64_t squares = static_cast<int64_t>(BoardSize.x) * BoardSize.y;
    if (PocketSize < 0 || PocketSize > squares ||
        PocketCells.size() > static_cast<size_t>(PocketSize))
        return Format("the tray size {0} does not fit the board or its {1} tiles", PocketSize,
                      PocketCells.size());
    if (Seconds < 0) return Format("the time {0} is negative", Seconds);
    if (RewardResource < 0) return Format("the coin count {0} is negative", RewardResource);
    if (HintsUsed < 0) return Format("the hint count {0} is negative", HintsUsed);
    // Unknown only asks for the saved game; no game is ever saved with it.
    if (Difficult <= LevelDifficult::Unknown || Difficult > LevelDifficult::Pakar)
        return Format("the difficulty {0} is not one a game is played at", Difficult);

    SquareSet grid(BoardSize);
    for (Int2 square : GridIndexes) {
        if (!grid.IsOnBoard(square)) return Format("the grid square {0} is off the board", square);
        if (!grid.Insert(square)) return Format("the grid square {0} is listed twice", square);
    }
    SquareSet rewards(BoardSize);
    for (Int2 square : RewardsIndexes) {
        if (!grid.Has(square)) return Format("the reward square {0} is not on the grid", square);
        if (!rewards.Insert(square)) return Format("the reward square {0} is listed twice", square);
    }
    if (BoardCells.size() + PocketCells.size() != GridIndexes.size())
        return Format("{0} tiles for {1} grid squares", BoardCells.size() + PocketCells.size(),
                      GridIndexes.size());
    SquareSet occupied(BoardSize);
    SquareSet owned(BoardSize);
    for (const std::vector<CellPtr>* cells : {&BoardCells, &PocketCells}) {
        const bool onBoard = cells == &BoardCells;
        for (const CellPtr& cell : *cells) {
            if (!IsTileValue(cell->Value))
                return Format("the tile value {0} is neither a number nor a sign", cell->Value);
            if (!grid.Has(cell->CorrectIndex))
                return Format("a tile's own square {0} is not on the grid", cell->CorrectIndex);
            if (!owned.Insert(cell->CorrectIndex))
                return Format("two tiles belong to the square {0}", cell->CorrectIndex);
            if (!onBoard) continue;
            if (!grid.Has(cell->CurrentIndex))
                return Format("a board tile stands on {0}, which is not on the grid",
                              cell->CurrentIndex);
            if (!occupied.Insert(cell->CurrentIndex))
                return Format("two tiles stand on the square {0}", cell->CurrentIndex);
        }
    }
    // A level that cannot be won (a value edited, say) is no saved game: with every tile on its
    // own square, every tile must stand in an equation that holds.
    std::vector<CellPtr> home;
    for (const std::vector<CellPtr>* cells : {&BoardCells, &PocketCells}) {
        for (const CellPtr& cell : *cells) {
            auto tile = std::make_shared<Cell>(cell->Value, cell->CorrectIndex);
            tile->IsLocked = true;  // so only a holding equation makes it correct
            home.push_back(std::move(tile));
        }
    }
    Board solved(std::move(home), GridIndexes, {}, BoardSize);
    solved.CheckCrossState();
    if (!solved.IsComplete())
        return "with every tile on its own square, not every equation holds";
    return {};
}

}  // namespace morvik::mathcross
