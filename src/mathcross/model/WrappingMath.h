// 32-bit arithmetic that wraps around in two's complement, as the board evaluates equations.
//
// A saved game can hold any tile value, so a sum, difference or product that leaves the 32-bit
// range wraps instead of being undefined, and the one quotient that overflows (−2147483648 ÷ −1)
// wraps to −2147483648 instead of trapping. Division truncates toward zero and takes a divisor
// of 0 as 1, which is the board's rule; so every operation here is defined for every input.
#pragma once

#include <cstdint>

namespace morvik::mathcross {

constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t WrapMul(int32_t a, int32_t b) {
    // Through 64 bits so no operand is promoted to a signed type on any platform.
    return static_cast<int32_t>(static_cast<uint32_t>(
        static_cast<uint64_t>(static_cast<uint32_t>(a)) * static_cast<uint32_t>(b)));
}

constexpr int32_t WrapDiv(int32_t a, int32_t b) {
    if (b == 0) return a;
    if (b == -1) return WrapSub(0, a);
    return a / b;
}

}  // namespace morvik::mathcross
