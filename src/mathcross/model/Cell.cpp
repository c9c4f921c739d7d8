/*
 * Gives each new tile its serial number, announces writes of its correctness and turns its value
 * into text.
 */
#include "mathcross/model/Cell.h"

#include <atomic>

#include "engine/core/Format.h"

namespace morvik::mathcross {

namespace {
uint64_t NextSerialNumber() {
    // Relaxed ordering is enough: the atomic increment alone makes the numbers distinct, and no
    // other data is published through it.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Cell::Cell(int32_t value, engine::Int2 correctIndex)
    : CorrectIndex(correctIndex),
      CurrentIndex(correctIndex),
      Value(value),
      _serialNumber(NextSerialNumber()) {}

void Cell::SetIsCorrect(bool isCorrect) {
    _isCorrect = isCorrect;
    OnChange.Invoke();
}

std::string Cell::ValueString() const {
    switch (Value) {
        case SignAdd:
            return "+";
        case SignSub:
            return "-";
        case SignDiv:
            return "/";
        case SignMul:
            return "x";
        case SignEql:
            return "=";
        // Negative values outside the sign range are numbers too: -101 prints as "-101", while
        // -100 prints as "+".
        default:
            return engine::ToText(Value);
    }
}

}  // namespace morvik::mathcross
