/*
 * Compares 32-bit arithmetic that must wrap instead of overflowing with results worked out in 64
 * bits, and checks division against a fixed table.
 */
#include "mathcross/model/WrappingMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace morvik::mathcross {
namespace {

// The two's-complement result of a 64-bit exact value, worked out independently.
int32_t Wrapped(int64_t exact) {
    // Keeps the low 32 bits and reads the upper half of their range as negative. For 2147483648,
    // low is 2147483648, and subtracting 4294967296 gives -2147483648.
    const uint64_t low = static_cast<uint64_t>(exact) & 0xFFFFFFFFu;
    return low >= 0x80000000u ? static_cast<int32_t>(static_cast<int64_t>(low) - (int64_t{1} << 32))
                              : static_cast<int32_t>(low);
}

TEST(WrappingMath, SumsDifferencesAndProductsWrapAround) {
    // 46341 squared is 2147488281, just above INT32_MAX, and wraps to -2147479015; 65536 squared
    // is exactly 2^32 and wraps to 0.
    const int32_t values[] = {
        0, 1, -1, 2, 7, -9, 46341, 65536, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
    for (int32_t a : values) {
        for (int32_t b : values) {
            EXPECT_EQ(WrapAdd(a, b), Wrapped(int64_t{a} + b)) << a << " + " << b;
            EXPECT_EQ(WrapSub(a, b), Wrapped(int64_t{a} - b)) << a << " - " << b;
            EXPECT_EQ(WrapMul(a, b), Wrapped(int64_t{a} * b)) << a << " x " << b;
        }
    }
}

TEST(WrappingMath, DivisionTruncatesTakesZeroAsOneAndNeverTraps) {
    struct Case {
        int32_t a;
        int32_t b;
        int32_t expected;
    };
    // -7 / 2 gives -3, not -4, as the quotient is cut toward zero. INT32_MIN / -1 would be
    // 2147483648, which does not fit, so it wraps back to INT32_MIN.
    const Case cases[] = {
        {8, 3, 2},
        {-8, 3, -2},
        {8, -3, -2},
        {-7, 2, -3},
        {5, 0, 5},
        {-5, 0, -5},
        {0, 0, 0},
        {INT32_MIN, -1, INT32_MIN},
        {INT32_MAX, -1, -INT32_MAX},
        {INT32_MIN, 1, INT32_MIN},
        {INT32_MIN, 2, INT32_MIN / 2},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace morvik::mathcross
