#include "mathcross/generator/FillCodes.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "mathcross/model/Cell.h"

namespace morvik::mathcross {

namespace {

// Floor and ceiling of a ÷ b for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// The x in 1..xMax with low ≤ c + s·x ≤ high, as an inclusive range (empty when first > last).
std::pair<int64_t, int64_t> AffineRange(int64_t c, int64_t s, int64_t xMax, int64_t low,
                                        int64_t high) {
    if (s == 0)
        return low <= c && c <= high ? std::pair<int64_t, int64_t>{1, xMax}
                                     : std::pair<int64_t, int64_t>{1, 0};
    int64_t from;
    int64_t to;
    if (s > 0) {
        from = CeilDiv(low - c, s);
        to = FloorDiv(high - c, s);
    } else {
        from = CeilDiv(c - high, -s);
        to = FloorDiv(c - low, -s);
    }
    return {std::max<int64_t>(from, 1), std::min(to, xMax)};
}

bool AffineHasSolution(int64_t c, int64_t s, int64_t xMax, int64_t low, int64_t high) {
    const auto [first, last] = AffineRange(c, s, xMax, low, high);
    return first <= last;
}

// Some divisor x in 1..xMax of a ≥ 1 with low ≤ a ÷ x ≤ high (low ≥ 1). The range of x is
// ceil(a ÷ high)..floor(a ÷ low): one value for a fixed result, and x = 1 succeeds at once for a
// free one, so the loop runs once in practice.
bool DivisorExists(int64_t a, int64_t xMax, int64_t low, int64_t high) {
    const int64_t to = std::min(xMax, a / low);
    for (int64_t x = std::max<int64_t>(1, CeilDiv(a, high)); x <= to; ++x)
        if (a % x == 0) return true;
    return false;
}

}  // namespace

FillCodes::FillCodes(const FillProblem& problem) : _problem(problem) {
    for (int32_t k = 0; k < problem.OperandCount; ++k)
        if (problem.Operands[k] == 0) _freePositions[_freeCount++] = k;
    assert(_freeCount < problem.OperandCount);
    int64_t count = 1;
    for (int32_t k = 0; k < _freeCount; ++k)
        count = std::min<int64_t>(count * problem.MaxNumber, MaxCodes);
    _count = static_cast<int32_t>(count);
    _low = problem.Result != 0 ? problem.Result : 1;
    _high = problem.Result != 0 ? problem.Result : problem.MaxNumber;

    if (_freeCount != 1) return;
    const bool isLinear = std::all_of(problem.Operators.begin(),
                                      problem.Operators.begin() + (problem.OperandCount - 1),
                                      [](int32_t op) { return op == SignAdd || op == SignSub; });
    const int32_t free = _freePositions[0];
    int64_t c;
    int64_t s;
    if (isLinear) {
        // The signed sum of the operands; the free one contributes 0 to the fixed part.
        c = 0;
        for (int32_t k = 0; k < problem.OperandCount; ++k) c += SignOf(k) * problem.Operands[k];
        s = SignOf(free);
    } else {
        assert(problem.OperandCount == 2);            // three operands only add and subtract
        if (problem.Operators[0] != SignMul) return;  // a division: see AnyPasses
        c = 0;
        s = problem.Operands[1 - free];
    }
    _isInterval = true;
    const auto [first, last] = AffineRange(c, s, _count, _low, _high);
    _firstPassing = first - 1;
    _lastPassing = last - 1;
}

void FillCodes::Fill(int32_t index, std::array<int64_t, 3>& operands, int64_t& result) const {
    [[maybe_unused]] const bool passes = Evaluate(index, operands, result);
    assert(passes);
}

bool FillCodes::Evaluate(int32_t index, std::array<int64_t, 3>& operands, int64_t& result) const {
    operands = _problem.Operands;
    if (_freeCount == 1) {
        operands[_freePositions[0]] = index + 1;
    } else if (_freeCount == 2) {
        const int32_t major = index / _problem.MaxNumber;
        operands[_freePositions[0]] = major + 1;
        operands[_freePositions[1]] = index - major * _problem.MaxNumber + 1;
    }
    int64_t accumulator = operands[0];
    for (int32_t k = 1; k < _problem.OperandCount; ++k) {
        const int64_t operand = operands[k];
        switch (_problem.Operators[k - 1]) {
            case SignAdd:
                accumulator += operand;
                break;
            case SignSub:
                accumulator -= operand;
                break;
            case SignMul:
                accumulator *= operand;
                break;
            case SignDiv:
                if (accumulator % operand != 0) return false;
                accumulator /= operand;
                break;
        }
    }
    result = accumulator;
    return _low <= accumulator && accumulator <= _high;
}

int64_t FillCodes::SignOf(int32_t position) const {
    return position == 0 || _problem.Operators[position - 1] == SignAdd ? 1 : -1;
}

bool FillCodes::AnyPasses() const {
    if (_freeCount == 0) return Evaluate(0);
    if (_isInterval) return _firstPassing <= _lastPassing;
    if (_freeCount == 2) return AnyPassesLinear();

    // Two operands and a division, one of them free.
    const int32_t free = _freePositions[0];
    const int64_t other = _problem.Operands[1 - free];
    if (free == 1) return DivisorExists(other, _count, _low, _high);
    // A free dividend x = other · quotient, the quotient in low..high and x in 1..count.
    return std::max<int64_t>(_low, 1) <= std::min<int64_t>(_high, _count / other);
}

bool FillCodes::AnyPassesLinear() const {
    // Two free operands u (major) and w of a signed sum: full rows of u with every w, then a
    // partial row. Each row is affine in w.
    int64_t fixedSum = 0;
    for (int32_t k = 0; k < _problem.OperandCount; ++k)
        fixedSum += SignOf(k) * _problem.Operands[k];
    const int64_t maxNumber = _problem.MaxNumber;
    const int64_t signU = SignOf(_freePositions[0]);
    const int64_t signW = SignOf(_freePositions[1]);
    const int64_t fullRows = _count / maxNumber;
    for (int64_t u = 1; u <= fullRows; ++u)
        if (AffineHasSolution(fixedSum + signU * u, signW, maxNumber, _low, _high)) return true;
    const int64_t rest = _count % maxNumber;
    return rest > 0 &&
           AffineHasSolution(fixedSum + signU * (fullRows + 1), signW, rest, _low, _high);
}

int32_t ShuffleReplay::FirstPassing(const FillCodes& codes, engine::Random& random) {
    if (codes.IsRun() && codes.LastInRun() - codes.FirstInRun() < MaxFollowed)
        return FirstOfRun(codes, random);
    const int32_t count = codes.Count();
    if (++_stamp == 0) {
        _stamps.fill(0);
        _stamp = 1;
    }
    // After the swap at step i, position i is final: it holds the code drawn from position j.
    for (int32_t i = 0; i + 1 < count; ++i) {
        const int32_t j = random.Range(i, count);
        const int32_t drawn = At(j);
        if (codes.IsPassing(drawn)) {
            random.Skip(static_cast<uint64_t>(count - 2 - i));
            return drawn;
        }
        _moved[j] = At(i);
        _stamps[j] = _stamp;
    }
    return At(count - 1);
}

int32_t ShuffleReplay::FirstOfRun(const FillCodes& codes, engine::Random& random) {
    const int32_t count = codes.Count();
    const int32_t first = codes.FirstInRun();
    const int32_t followed = codes.LastInRun() - first + 1;
    // positions[k] is where code first + k stands; each starts on its own index.
    std::array<int32_t, MaxFollowed> positions;
    for (int32_t k = 0; k < followed; ++k) positions[k] = first + k;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const int32_t j = random.Range(i, count);
        for (int32_t k = 0; k < followed; ++k) {
            if (positions[k] == j) {
                random.Skip(static_cast<uint64_t>(count - 2 - i));
                return first + k;
            }
        }
        // The code standing on i is swapped out to j.
        for (int32_t k = 0; k < followed; ++k)
            if (positions[k] == i) positions[k] = j;
    }
    // Nothing passing was drawn before the last position: the run was one code, left there.
    return first;
}

}  // namespace morvik::mathcross
