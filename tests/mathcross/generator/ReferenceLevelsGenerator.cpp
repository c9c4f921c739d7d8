/*
 * Grows a crossword from the origin: each pass draws a length, lists the places where it fits,
 * draws one, makes the tiles and searches for numbers that hold. Only a filled equation reaches
 * the grid. Grid and lines share the same tile objects, so a crossing equation sees the numbers
 * already set; the value 0 marks a number still to be chosen. The size and grid are reset for each
 * attempt while the random source runs on, so the order of scans and draws is part of the result
 * and must not change. The tray is made afterwards, from the finished level.
 */
#include "mathcross/generator/ReferenceLevelsGenerator.h"

#include <algorithm>
#include <memory>

#include "frame/ListExtensions.h"

namespace morvik::mathcross::reference {

LevelModel ReferenceLevelsGenerator::Generate(const DifficultConfig& config) {
    LevelModel level = GenerateBoard(config.Size.x, config.Size.y, config.MaxNumber, 20);
    ReferenceCellToPocket(level, config.PercentageNumbersToPocket, config.PercentageRewards,
                          _random);
    return level;
}

LevelModel ReferenceLevelsGenerator::GenerateBoard(int32_t width, int32_t height, int32_t maxNumber,
                                                   int32_t countTries) {
    // Starts as a grid of empty squares, which is what the caller gets when countTries is 0.
    // Otherwise the first attempt replaces it, even if that attempt is empty too.
    LevelModel best(std::vector<CellPtr>(static_cast<size_t>(width) * height), {width, height}, {});
    for (int32_t attempt = 0; attempt < countTries; ++attempt) {
        LevelModel level = GenerateBoard(width, height, maxNumber);
        if (attempt == 0 || level.GridIndexes.size() > best.GridIndexes.size())
            best = std::move(level);
    }
    return best;
}

LevelModel ReferenceLevelsGenerator::GenerateBoard(int32_t width, int32_t height,
                                                   int32_t maxNumber) {
    _width = width;
    _height = height;
    _grid.assign(width, std::vector<CellPtr>(height));
    std::vector<std::vector<CellPtr>> lines;

    // A failed fill also uses up a pass, so the limit ends the loop even when places remain but no
    // numbers fit them.
    for (int32_t pass = 0; pass < 1000; ++pass) {
        const int32_t r = _random.Range(0, 100);
        const int32_t length = r > 90 ? 7 : 5;
        std::vector<FreeIndexModel> freeIndexes = GetFreeIndexesForLength(length);
        if (freeIndexes.empty()) break;
        const FreeIndexModel candidate = ListExtensions::GetRandom(freeIndexes, _random);
        std::vector<CellPtr> cells = GetNewEqualityCells(candidate);
        // On failure the new tiles are dropped and the crossing ones are unchanged, because values
        // are written only once a full solution is found.
        if (!FillCellsNumbers(cells, maxNumber, candidate.IsIncrease)) continue;
        for (const CellPtr& cell : cells) {
            CellPtr& square = At(cell->CorrectIndex);
            // A crossing square already holds this very tile, so only empty squares are filled.
            if (!square) square = cell;
        }
        lines.push_back(cells);
    }

    std::vector<CellPtr> flat;
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y) flat.push_back(_grid[x][y]);
    return LevelModel(flat, {width, height}, lines);
}

std::vector<FreeIndexModel> ReferenceLevelsGenerator::GetFreeIndexesForLength(
    int32_t length) const {
    // The order of directions, like the column by column scan below, fixes each candidate's
    // position in the list. The random pick is by position, so another order would give another
    // level from the same seed.
    const engine::Int2 directions[] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
    std::vector<FreeIndexModel> result;
    for (int32_t x = 0; x < _width; ++x) {
        for (int32_t y = 0; y < _height; ++y) {
            const CellPtr& cell = _grid[x][y];
            // An empty origin is the start of the first equation. After that an equation can start
            // only on a number already placed, which keeps the crossword connected.
            const bool isStart = (x == 0 && y == 0 && !cell) || (cell && cell->IsNumber());
            if (!isStart) continue;
            for (engine::Int2 direction : directions) {
                if (!IsAvailableInsert({x, y}, length, direction)) continue;
                result.push_back(
                    {{x, y}, length, direction.x != 0, direction.x > 0 || direction.y > 0});
            }
        }
    }
    return result;
}

bool ReferenceLevelsGenerator::IsAvailableInsert(engine::Int2 start, int32_t length,
                                                 engine::Int2 direction) const {
    const engine::Int2 before = start - direction;
    // A tile just behind the start would make the new equation run on from another one.
    if (IsCheck(before) && At(before)) return false;
    int32_t covered = 0;
    // The walk goes on to the edge of the grid, beyond the length asked for. For a start at x = 2
    // and length 5 the equation would end at x = 6, yet a sign at x = 7 still rejects the place.
    for (engine::Int2 index = start; IsCheck(index); index = index + direction) {
        const CellPtr& cell = At(index);
        if (cell && !cell->IsNumber()) return false;
        ++covered;
    }
    return covered >= length;
}

bool ReferenceLevelsGenerator::IsCheck(engine::Int2 index) const {
    return index.x >= 0 && index.x < _width && index.y >= 0 && index.y < _height;
}

std::vector<CellPtr> ReferenceLevelsGenerator::GetNewEqualityCells(
    const FreeIndexModel& candidate) {
    const std::vector<int32_t>* signs = &_signs1;
    // The length is tested first, so an equation of seven squares makes no draw here and keeps to
    // adding and subtracting.
    if (candidate.Length == 5 && _random.Range(0, 100) > 80) signs = &_signs2;

    std::vector<CellPtr> cells;
    for (int32_t i = 0; i < candidate.Length; ++i) {
        const engine::Int2 index = candidate.Index + candidate.Step() * i;
        // The existing tile itself is reused, not copied, so both equations hold one object. It
        // can only be a number, since IsAvailableInsert rejects places with a sign on them.
        if (const CellPtr& existing = At(index)) {
            cells.push_back(existing);
            continue;
        }
        int32_t value;
        if (i % 2 == 0)
            value = 0;
        else if (candidate.IsIncrease ? i == candidate.Length - 2 : i == 1)
            value = SignEql;
        else
            value = ListExtensions::GetRandom(*signs, _random);
        cells.push_back(std::make_shared<Cell>(value, index));
    }
    return cells;
}

bool ReferenceLevelsGenerator::FillCellsNumbers(std::vector<CellPtr>& cells, int32_t maxNumber,
                                                bool isIncrease) {
    // Reverses the caller's list in place, so the line stored by GenerateBoard is in reading order
    // as well.
    if (!isIncrease) std::reverse(cells.begin(), cells.end());
    return GenerateNumbersForCells(cells, maxNumber);
}

bool ReferenceLevelsGenerator::GenerateNumbersForCells(std::vector<CellPtr>& cells,
                                                       int32_t maxNumber) {
    if (cells.empty()) return false;
    std::vector<CellPtr> operands;
    std::vector<int32_t> operators;
    for (const CellPtr& cell : cells) {
        if (cell->IsEqual()) break;
        if (cell->IsNumber())
            operands.push_back(cell);
        else
            operators.push_back(cell->Value);
    }
    const CellPtr& resultCell = cells.back();
    const int64_t fixedResult = resultCell->Value;

    std::vector<int64_t> mask;
    for (const CellPtr& cell : operands) mask.push_back(cell->Value);
    // With no operand fixed, the first is drawn so that the limited list of codes isn't spent on
    // small first numbers. A fixed result does not prevent this draw.
    if (std::all_of(mask.begin(), mask.end(), [](int64_t v) { return v == 0; }))
        mask[0] = _random.Range(1, maxNumber);

    std::vector<int64_t> codes;
    // A code holds the operands as digits in base maxNumber, each one less than its value. With a
    // maximum of 10, the operands 3 and 7 give 2 * 10 + 6 = 26.
    GetIndexesForMask(mask, 0, 0, maxNumber, codes);
    ListExtensions::Shuffle(codes, _random);

    const size_t count = operands.size();
    for (int64_t code : codes) {
        std::vector<int64_t> values(count);
        int64_t rest = code;
        // Digits come off the low end, so the last operand is read first: 26 gives 6 + 1 = 7, then
        // 2 + 1 = 3.
        for (size_t k = count; k-- > 0;) {
            values[k] = rest % maxNumber + 1;
            rest /= maxNumber;
        }
        int64_t accumulator = values[0];
        bool exact = true;
        for (size_t k = 1; k < count && exact; ++k) {
            switch (operators[k - 1]) {
                case SignAdd:
                    accumulator += values[k];
                    break;
                case SignSub:
                    accumulator -= values[k];
                    break;
                case SignMul:
                    accumulator *= values[k];
                    break;
                case SignDiv:
                    // The divisor is at least 1 because of the + 1 in decoding, so the remainder
                    // is always defined.
                    exact = accumulator % values[k] == 0;
                    if (exact) accumulator /= values[k];
                    break;
            }
        }
        // Only the final result must be in range; steps on the way may leave it, as in 1 - 3 + 5 =
        // 3, which passes through -2.
        if (!exact || accumulator < 1 || accumulator > maxNumber) continue;
        if (fixedResult != 0 && accumulator != fixedResult) continue;
        // A fixed operand gets back the value it had, since the mask held its digit, so crossing
        // equations stay true.
        for (size_t k = 0; k < count; ++k) operands[k]->SetValue(static_cast<int32_t>(values[k]));
        resultCell->SetValue(static_cast<int32_t>(accumulator));
        return true;
    }
    return false;
}

void ReferenceLevelsGenerator::GetIndexesForMask(const std::vector<int64_t>& mask, size_t position,
                                                 int64_t code, int32_t maxNumber,
                                                 std::vector<int64_t>& codes) const {
    // The cap holds across the whole recursion. With a maximum of 1200 and the mask 4, 0 the codes
    // run from 3600 to 4599, so the second operand is tried only from 1 to 1000.
    if (codes.size() >= 1000) return;
    if (position == mask.size()) {
        codes.push_back(code);
        return;
    }
    if (mask[position] != 0) {
        GetIndexesForMask(mask, position + 1, code * maxNumber + mask[position] - 1, maxNumber,
                          codes);
        return;
    }
    for (int32_t digit = 0; digit < maxNumber && codes.size() < 1000; ++digit)
        GetIndexesForMask(mask, position + 1, code * maxNumber + digit, maxNumber, codes);
}

void ReferenceCellToPocket(LevelModel& level, int32_t percentageToPocket, int32_t percentageRewards,
                           engine::Random& random) {
    std::vector<std::vector<CellPtr>> lines = level.Lines();
    int64_t numbers = 0;
    for (const CellPtr& cell : level.BoardCells) {
        cell->IsLocked = true;
        if (cell->IsNumber()) ++numbers;
    }
    // At least one tile per line is wanted, whatever the percentage. Three lines with 7 numbers at
    // 30 % give 210 / 100 = 2, so the target is 3.
    const int64_t target =
        std::max(static_cast<int64_t>(lines.size()), numbers * percentageToPocket / 100);

    int32_t index = 0;
    while (static_cast<int64_t>(level.PocketCells.size()) < target) {
        // The index is never set back and so runs past the number of lines when several rounds are
        // needed.
        const std::vector<CellPtr> line = ListExtensions::GetElement(lines, index);
        std::vector<CellPtr> candidates;
        for (const CellPtr& cell : line) {
            if (cell->IsNumber() && std::find(level.PocketCells.begin(), level.PocketCells.end(),
                                              cell) == level.PocketCells.end())
                candidates.push_back(cell);
        }
        // A line gives up a number only while another of its own stays on the board. The test
        // looks at this line alone; a shared number may still be taken through the line that
        // crosses it.
        if (candidates.size() >= 2) {
            CellPtr taken = ListExtensions::GetRandom(candidates, random);
            taken->IsLocked = false;
            level.PocketCells.push_back(taken);
            level.BoardCells.erase(
                std::find(level.BoardCells.begin(), level.BoardCells.end(), taken));
            // One draw is made for each tile taken, even at 0 or 100 percent, so the percentage
            // does not shift the draw that follows.
            if (random.Range(0, 100) < percentageRewards)
                level.RewardIndexes.push_back(taken->CurrentIndex);
        }
        // True at one index at most, as the index only grows: with four lines the order is
        // shuffled after the third visit, and with a single line never. The shuffle happens even
        // if that line gave nothing.
        if (index + 1 == static_cast<int32_t>(lines.size()) - 1)
            ListExtensions::Shuffle(lines, random);
        ++index;
        // Ends the search after 1000 visits when no line can give another number, leaving the tray
        // below its target.
        if (index > 999) break;
    }
}

}  // namespace morvik::mathcross::reference
