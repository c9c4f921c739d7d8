// The candidate codes of one equation fill and which of them pass, without listing them.
//
// A fill gives every free operand a value in 1..maxNumber. Its codes are the value tuples of the
// free operands in ascending order (the first operand most significant), capped at MaxCodes; a
// code passes when the equation, read left to right with exact division only, gives a value in
// 1..maxNumber equal to the result when that is fixed. Count, IsPassing and AnyPasses answer in
// constant time (AnyPasses walks at most a few dozen rows for two free operands), so a fill that
// cannot succeed costs nothing but its skipped draws. With one free operand and an affine
// equation the passing codes are one run of indexes, and testing a code is two comparisons.
//
// FirstPassing replays the list shuffle a fill would do (position i swapping with a position
// drawn in [i, count)) one swap at a time and stops at the first passing code; it then skips the
// rest of the shuffle's draws, so the source ends exactly where the full shuffle leaves it. A
// short run of passing codes is replayed by following where those codes move.
//
// Preconditions, which every generated grid meets: at least one operand is fixed, fixed values
// lie in 1..maxNumber, and equations of three operands use only addition and subtraction.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Random.h"

namespace morvik::mathcross {

struct FillProblem {
    int32_t MaxNumber = 0;
    int32_t OperandCount = 0;
    std::array<int64_t, 3> Operands{};  // 0 for a free operand
    std::array<int32_t, 2> Operators{};
    int64_t Result = 0;  // 0 for a free result
};

class FillCodes {
public:
    static constexpr int32_t MaxCodes = 1000;

    explicit FillCodes(const FillProblem& problem);

    int32_t Count() const { return _count; }
    bool AnyPasses() const;
    // Whether the code at `index` (0..Count − 1) passes.
    bool IsPassing(int32_t index) const {
        return _isInterval ? _firstPassing <= index && index <= _lastPassing : Evaluate(index);
    }
    // The operand values and the equation's value of a passing code.
    void Fill(int32_t index, std::array<int64_t, 3>& operands, int64_t& result) const;
    // Whether the passing codes are known to be the run FirstInRun()..LastInRun().
    bool IsRun() const { return _isInterval; }
    int32_t FirstInRun() const { return static_cast<int32_t>(_firstPassing); }
    int32_t LastInRun() const { return static_cast<int32_t>(_lastPassing); }

private:
    // Decodes and evaluates a code; false when a division is not exact or the value misses.
    bool Evaluate(int32_t index, std::array<int64_t, 3>& operands, int64_t& result) const;
    bool Evaluate(int32_t index) const {
        std::array<int64_t, 3> operands;
        int64_t result;
        return Evaluate(index, operands, result);
    }
    bool AnyPassesLinear() const;
    int64_t SignOf(int32_t position) const;

    FillProblem _problem;
    std::array<int32_t, 2> _freePositions{};
    int32_t _freeCount = 0;
    int32_t _count = 1;
    int64_t _low = 1;
    int64_t _high = 1;
    // With one free operand and an affine equation (+, −, ×) the passing codes are the indexes
    // _firstPassing.._lastPassing (empty when first > last).
    bool _isInterval = false;
    int64_t _firstPassing = 0;
    int64_t _lastPassing = -1;
};

// Reusable buffers for replaying shuffles of up to FillCodes::MaxCodes positions.
class ShuffleReplay {
public:
    // The index of the first passing code in shuffled order, drawing exactly Count() − 1 values
    // from `random`. Requires codes.AnyPasses().
    int32_t FirstPassing(const FillCodes& codes, engine::Random& random);

private:
    // A short run of passing codes (a fixed result usually leaves one) is replayed by following
    // where those few codes move, without the table of moved positions.
    static constexpr int32_t MaxFollowed = 8;
    static int32_t FirstOfRun(const FillCodes& codes, engine::Random& random);

    // The code at `position`: moved there in this replay, or still the one it started with.
    // Branch-free, since whether a drawn position was moved before is a coin toss.
    int32_t At(int32_t position) const {
        const int32_t moved = -static_cast<int32_t>(_stamps[position] == _stamp);
        return (moved & _moved[position]) | (~moved & position);
    }

    std::array<int32_t, FillCodes::MaxCodes> _moved{};
    std::array<uint32_t, FillCodes::MaxCodes> _stamps{};
    uint32_t _stamp = 0;
};

}  // namespace morvik::mathcross
