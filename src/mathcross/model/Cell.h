// One math-cross tile: a number or a sign, the square the generator put it on and the square it
// stands on now, whether it is fixed, and whether the last check found it correct.
//
// A tile is one object for the whole life of a level, shared between the generator's lines, one
// container, its view and the save record; it is moved, never copied (copying is disabled). Only
// CorrectIndex, CurrentIndex, Value and IsLocked are persisted; IsCorrect is recomputed and is
// written only through SetIsCorrect, which raises OnChange every time. Each tile carries a serial
// number, unique in the run and fixed for its lifetime, that orders tiles of equal value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"

namespace morvik::mathcross {

// Tile values below zero are the signs; the four operators are consecutive, equals follows.
inline constexpr int32_t SignAdd = -100;
inline constexpr int32_t SignSub = -99;
inline constexpr int32_t SignDiv = -98;
inline constexpr int32_t SignMul = -97;
inline constexpr int32_t SignEql = -96;

constexpr bool IsOperatorValue(int32_t value) {
    return value >= SignAdd && value <= SignMul;
}
constexpr bool IsNumberValue(int32_t value) {
    return value < SignAdd || value > SignEql;
}

class Cell {
public:
    Cell(int32_t value, engine::Int2 correctIndex);
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    engine::Int2 CorrectIndex;
    engine::Int2 CurrentIndex;
    int32_t Value;
    bool IsLocked = false;

    // Raised whenever IsCorrect is written, changed or not.
    engine::CallbackList<> OnChange;

    void SetCurrentIndex(engine::Int2 index) { CurrentIndex = index; }
    void SetValue(int32_t value) { Value = value; }

    bool IsCorrect() const { return _isCorrect; }
    void SetIsCorrect(bool isCorrect);

    bool IsNumber() const { return IsNumberValue(Value); }
    // An operator; the equals sign is not a sign in this sense.
    bool IsSign() const { return IsOperatorValue(Value); }
    bool IsEqual() const { return Value == SignEql; }

    // "+", "-", "/", "x", "=" for the signs, the decimal text for a number.
    std::string ValueString() const;

    uint64_t SerialNumber() const { return _serialNumber; }

private:
    bool _isCorrect = false;
    uint64_t _serialNumber;
};

using CellPtr = std::shared_ptr<Cell>;

}  // namespace morvik::mathcross
