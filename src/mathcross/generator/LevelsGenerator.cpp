#include "mathcross/generator/LevelsGenerator.h"

#include <bit>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "frame/ListExtensions.h"
#include "frame/RectBoardExtensions.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross {

namespace {

// The candidate directions in scan order: right, up, down, left.
constexpr std::array<engine::Int2, 4> Directions{{{1, 0}, {0, 1}, {0, -1}, {-1, 0}}};
constexpr int32_t Right = 0;
constexpr int32_t Up = 1;
constexpr int32_t Down = 2;
constexpr int32_t Left = 3;

// A length-5 equation draws its operator list and its operator, a length-7 one two operators.
constexpr uint64_t OperatorDraws = 2;

// The index of a length in per-length arrays and its group of four direction bits.
constexpr int32_t LengthSlot(int32_t length) {
    return length == 7 ? 1 : 0;
}

// Set bits of a group of four direction bits; a table, since neither baseline x86-64 nor 32-bit
// ARM counts bits in one instruction.
constexpr std::array<int8_t, 16> DirectionCounts{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// The unit step of a line in reading order.
engine::Int2 ReadingStep(bool isHorizontal) {
    return isHorizontal ? engine::Int2{1, 0} : engine::Int2{0, 1};
}

}  // namespace

LevelsGenerator::LevelsGenerator(engine::Random& random)
    : _random(random), _signs1{SignAdd, SignSub}, _signs2{SignDiv, SignMul} {}

LevelModel LevelsGenerator::Generate(const DifficultConfig& config) {
    LevelModel level = GenerateBoard(config.Size.x, config.Size.y, config.MaxNumber, CountTries);
    level.CellToPocket(config.PercentageNumbersToPocket, config.PercentageRewards, _random);
    return level;
}

LevelModel LevelsGenerator::GenerateBoard(int32_t width, int32_t height, int32_t maxNumber,
                                          int32_t countTries) {
    if (!IsValid(width, height, maxNumber)) return LevelModel();
    Reset(width, height, maxNumber);
    _best = _grid;
    for (int32_t attempt = 0; attempt < countTries; ++attempt) {
        GrowGrid();
        if (attempt == 0 || _grid.Occupied > _best.Occupied) std::swap(_best, _grid);
    }
    return BuildLevel(_best);
}

LevelModel LevelsGenerator::GenerateBoard(int32_t width, int32_t height, int32_t maxNumber) {
    return GenerateBoard(width, height, maxNumber, 1);
}

bool LevelsGenerator::IsValid(int32_t width, int32_t height, int32_t maxNumber) const {
    if (width >= 0 && width <= MaxSide && height >= 0 && height <= MaxSide && maxNumber >= 1 &&
        maxNumber <= MaxNumberLimit)
        return true;
    engine::Log::ErrorFormat(
        "LevelsGenerator: cannot generate a {0} x {1} grid with numbers up to {2}; the level "
        "stays empty",
        width, height, maxNumber);
    return false;
}

void LevelsGenerator::Reset(int32_t width, int32_t height, int32_t maxNumber) {
    _width = width;
    _height = height;
    _maxNumber = maxNumber;
    const size_t squares = static_cast<size_t>(width) * height;
    _grid.Values.assign(squares, 0);
    _grid.Lines.clear();
    _grid.Occupied = 0;
    _rowOccupied.assign(height, 0);
    _rowSigns.assign(height, 0);
    _columnOccupied.assign(width, 0);
    _columnSigns.assign(width, 0);
    _freeDirections.assign(squares, 0);
    _columnFreeCounts.assign(width, {0, 0});
    _freeCounts = {0, 0};
    _hopelessCounts = {0, 0};
    _outlooks.assign(squares * 8, Outlook::Unknown);
    if (width > 0 && height > 0) UpdateFreeIndexes({0, 0}, true, true);
}

void LevelsGenerator::GrowGrid() {
    Reset(_width, _height, _maxNumber);
    for (int32_t pass = 0; pass < MaxPasses; ++pass) {
        if (IsSaturated()) {
            // Every place left is hopeless: each remaining pass draws its length, its place and
            // its operators, and changes nothing.
            _random.Skip(static_cast<uint64_t>(MaxPasses - pass) * (2 + OperatorDraws));
            break;
        }
        const int32_t length = _random.Range(0, 100) > 90 ? 7 : 5;
        const int32_t count = FreeIndexCount(length);
        if (count == 0) break;
        // The uniform pick of ListExtensions::GetRandom over the candidate places.
        Outlook* outlook = nullptr;
        const FreeIndexModel candidate = GetFreeIndex(length, _random.Range(0, count), outlook);
        Equation equation;
        if (*outlook != Outlook::Hopeless) {
            equation = ReadEquation(candidate);
            if (*outlook == Outlook::Unknown) {
                *outlook = Foresee(equation);
                if (*outlook == Outlook::Hopeless) ++_hopelessCounts[LengthSlot(length)];
            }
        }
        if (*outlook == Outlook::Hopeless) {
            // Its operator draws; with every number fixed there is a single code to shuffle.
            _random.Skip(OperatorDraws);
            continue;
        }
        GetNewEqualityCells(candidate, equation);
        if (GenerateNumbersForCells(equation)) PutEquation(equation);
    }
}

int32_t LevelsGenerator::FlatIndex(engine::Int2 index) const {
    return RectBoardExtensions::GetIndex(index.x, index.y, _height);
}

uint64_t LevelsGenerator::StartsInColumn(int32_t x) const {
    if (_grid.Occupied == 0) return x == 0 ? 1 : 0;
    // In an even column the occupied squares that are not signs are exactly the numbers.
    return _columnOccupied[x] & ~_columnSigns[x];
}

void LevelsGenerator::UpdateFreeIndexes(engine::Int2 start, bool horizontal, bool vertical) {
    const int32_t flat = FlatIndex(start);
    uint8_t& stored = _freeDirections[flat];
    uint8_t bits = stored;
    auto setPair = [&bits](int32_t increase, int32_t decrease, LineRoom room) {
        const uint8_t pair =
            (1 << increase) | (1 << decrease) | (0x10 << increase) | (0x10 << decrease);
        bits &= ~pair;
        if (room.Increase >= 5) bits |= 1 << increase;
        if (room.Increase >= 7) bits |= 0x10 << increase;
        if (room.Decrease >= 5) bits |= 1 << decrease;
        if (room.Decrease >= 7) bits |= 0x10 << decrease;
    };
    if (horizontal)
        setPair(Right, Left,
                RoomOnLine(_rowOccupied[start.y], _rowSigns[start.y], start.x, _width));
    if (vertical)
        setPair(Up, Down,
                RoomOnLine(_columnOccupied[start.x], _columnSigns[start.x], start.y, _height));

    for (int32_t slot = 0; slot < 2; ++slot) {
        const int32_t change = DirectionCounts[(bits >> (4 * slot)) & 0xF] -
                               DirectionCounts[(stored >> (4 * slot)) & 0xF];
        _columnFreeCounts[start.x][slot] += change;
        _freeCounts[slot] += change;
    }
    // A place only ever closes (a sign or a tile blocks it for good), so a hopeless place that
    // closes leaves the hopeless count.
    for (uint32_t closed = stored & ~bits; closed != 0; closed &= closed - 1) {
        const int32_t bit = std::countr_zero(closed);
        if (_outlooks[flat * 8 + bit] == Outlook::Hopeless) --_hopelessCounts[bit / 4];
    }
    stored = bits;
}

LevelsGenerator::LineRoom LevelsGenerator::RoomOnLine(uint64_t occupied, uint64_t signs,
                                                      int32_t position, int32_t extent) {
    // Refused when the square before the start holds a tile or any sign lies on the way to the
    // edge; otherwise the room is the distance to the edge.
    LineRoom room;
    const bool blockedBefore = position > 0 && (occupied >> (position - 1) & 1) != 0;
    if (!blockedBefore && (signs >> position) == 0) room.Increase = extent - position;
    const bool blockedAfter = position + 1 < extent && (occupied >> (position + 1) & 1) != 0;
    if (!blockedAfter && (signs << (63 - position)) == 0) room.Decrease = position + 1;
    return room;
}

int32_t LevelsGenerator::FreeIndexCount(int32_t length) const {
    return _freeCounts[LengthSlot(length)];
}

bool LevelsGenerator::IsSaturated() const {
    // With no place of one length a pass may still stop the attempt, so both must exist.
    return _freeCounts[0] > 0 && _freeCounts[1] > 0 && _hopelessCounts[0] == _freeCounts[0] &&
           _hopelessCounts[1] == _freeCounts[1];
}

FreeIndexModel LevelsGenerator::GetFreeIndex(int32_t length, int32_t position, Outlook*& outlook) {
    const int32_t slot = LengthSlot(length);
    // Starts stand only in even columns, so odd columns count nothing.
    int32_t x = 0;
    while (position >= _columnFreeCounts[x][slot]) {
        position -= _columnFreeCounts[x][slot];
        x += 2;
    }
    for (uint64_t starts = StartsInColumn(x);; starts &= starts - 1) {
        const engine::Int2 start{x, std::countr_zero(starts)};
        const int32_t flat = FlatIndex(start);
        uint32_t bits = (_freeDirections[flat] >> (4 * slot)) & 0xF;
        const int32_t here = DirectionCounts[bits];
        if (position >= here) {
            position -= here;
            continue;
        }
        for (; position > 0; --position) bits &= bits - 1;
        const int32_t direction = std::countr_zero(bits);
        outlook = &_outlooks[flat * 8 + 4 * slot + direction];
        const engine::Int2 step = Directions[direction];
        return {start, length, step.x != 0, step.x > 0 || step.y > 0};
    }
}

LevelsGenerator::Equation LevelsGenerator::ReadEquation(const FreeIndexModel& candidate) const {
    Equation equation;
    equation.Place.IsHorizontal = candidate.IsHorizontal;
    equation.Place.Length = candidate.Length;
    equation.OperandCount = (candidate.Length + 1) / 2 - 1;
    const engine::Int2 step = ReadingStep(candidate.IsHorizontal);
    equation.Place.First =
        candidate.IsIncrease ? candidate.Index : candidate.Index - step * (candidate.Length - 1);
    for (int32_t k = 0; k < equation.OperandCount; ++k)
        equation.Operands[k] = _grid.Values[FlatIndex(equation.Place.First + step * (2 * k))];
    equation.Result = _grid.Values[FlatIndex(equation.Place.First + step * (candidate.Length - 1))];
    return equation;
}

LevelsGenerator::Outlook LevelsGenerator::Foresee(const Equation& equation) const {
    FillProblem problem{_maxNumber, equation.OperandCount, equation.Operands, equation.Operators,
                        equation.Result};
    for (int32_t k = 0; k < problem.OperandCount; ++k)
        if (problem.Operands[k] == 0) return Outlook::Unknown;
    auto anyPasses = [&problem](int32_t first, int32_t second) {
        problem.Operators = {first, second};
        return FillCodes(problem).AnyPasses();
    };
    // Two operands may meet any of the four operators; three meet addition or subtraction twice.
    if (problem.OperandCount == 2) {
        for (const std::vector<int32_t>* signs : {&_signs1, &_signs2})
            for (int32_t sign : *signs)
                if (anyPasses(sign, sign)) return Outlook::Hopeful;
        return Outlook::Hopeless;
    }
    for (int32_t first : _signs1)
        for (int32_t second : _signs1)
            if (anyPasses(first, second)) return Outlook::Hopeful;
    return Outlook::Hopeless;
}

void LevelsGenerator::GetNewEqualityCells(const FreeIndexModel& candidate, Equation& equation) {
    const std::vector<int32_t>* signs = &_signs1;
    if (candidate.Length == 5 && _random.Range(0, 100) > 80) signs = &_signs2;
    // The operators are drawn in walking order; walking down or left meets them last first.
    const int32_t operatorCount = equation.OperandCount - 1;
    for (int32_t i = 0; i < operatorCount; ++i) {
        const int32_t drawn = ListExtensions::GetRandom(*signs, _random);
        equation.Operators[candidate.IsIncrease ? i : operatorCount - 1 - i] = drawn;
    }
}

bool LevelsGenerator::GenerateNumbersForCells(Equation& equation) {
    FillProblem problem{_maxNumber, equation.OperandCount, equation.Operands, equation.Operators,
                        equation.Result};
    bool hasFixedOperand = false;
    for (int32_t k = 0; k < problem.OperandCount; ++k) hasFixedOperand |= problem.Operands[k] != 0;
    if (!hasFixedOperand) problem.Operands[0] = _random.Range(1, _maxNumber);

    const FillCodes codes(problem);
    if (!codes.AnyPasses()) {
        _random.Skip(static_cast<uint64_t>(codes.Count() - 1));
        return false;
    }
    codes.Fill(_shuffleReplay.FirstPassing(codes, _random), equation.Operands, equation.Result);
    return true;
}

void LevelsGenerator::PutEquation(const Equation& equation) {
    const Line& place = equation.Place;
    const engine::Int2 step = ReadingStep(place.IsHorizontal);
    std::array<engine::Int2, 4> newNumbers;
    int32_t newNumberCount = 0;
    for (int32_t k = 0; k < place.Length; ++k) {
        const engine::Int2 index = place.First + step * k;
        int32_t& square = _grid.Values[FlatIndex(index)];
        if (square != 0) continue;  // a shared number keeps its value, which the fill matched
        if (k % 2 == 0) newNumbers[newNumberCount++] = index;
        ++_grid.Occupied;
        _rowOccupied[index.y] |= uint64_t{1} << index.x;
        _columnOccupied[index.x] |= uint64_t{1} << index.y;
        if (k == place.Length - 1) {
            square = static_cast<int32_t>(equation.Result);
        } else if (k % 2 == 0) {
            square = static_cast<int32_t>(equation.Operands[k / 2]);
        } else {
            square = k == place.Length - 2 ? SignEql : equation.Operators[k / 2];
            _rowSigns[index.y] |= uint64_t{1} << index.x;
            _columnSigns[index.x] |= uint64_t{1} << index.y;
        }
    }
    _grid.Lines.push_back(place);

    // Only places along the equation's own line can change for the starts already there: the
    // squares before other places lie on odd rows or columns, and a number on the way does not
    // refuse a place. Its new numbers are new starts in every direction.
    if (place.IsHorizontal) {
        const int32_t y = place.First.y;
        for (uint64_t numbers = _rowOccupied[y] & ~_rowSigns[y]; numbers != 0;
             numbers &= numbers - 1)
            UpdateFreeIndexes({std::countr_zero(numbers), y}, true, false);
    } else {
        const int32_t x = place.First.x;
        for (uint64_t numbers = StartsInColumn(x); numbers != 0; numbers &= numbers - 1)
            UpdateFreeIndexes({x, std::countr_zero(numbers)}, false, true);
    }
    for (int32_t k = 0; k < newNumberCount; ++k)
        UpdateFreeIndexes(newNumbers[k], !place.IsHorizontal, place.IsHorizontal);
}

LevelModel LevelsGenerator::BuildLevel(const Grid& grid) const {
    std::vector<CellPtr> cells(grid.Values.size());
    for (int32_t x = 0; x < _width; ++x) {
        for (int32_t y = 0; y < _height; ++y) {
            const int32_t flat = RectBoardExtensions::GetIndex(x, y, _height);
            if (grid.Values[flat] != 0)
                cells[flat] = std::make_shared<Cell>(grid.Values[flat], engine::Int2{x, y});
        }
    }
    std::vector<std::vector<CellPtr>> lines;
    lines.reserve(grid.Lines.size());
    for (const Line& line : grid.Lines) {
        const engine::Int2 step = ReadingStep(line.IsHorizontal);
        std::vector<CellPtr>& tiles = lines.emplace_back();
        for (int32_t k = 0; k < line.Length; ++k) {
            const engine::Int2 index = line.First + step * k;
            tiles.push_back(cells[RectBoardExtensions::GetIndex(index.x, index.y, _height)]);
        }
    }
    return LevelModel(cells, {_width, _height}, std::move(lines));
}

}  // namespace morvik::mathcross
