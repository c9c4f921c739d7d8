/*
 * Checks that the random generator is repeatable, can skip ahead, keeps its bounds and multiplies
 * correctly. Seeds are fixed, so the statistical check gives the same counts on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

TEST(Random, SameSeedSameSequenceAndSkipMatchesDrawing) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU64(), b.NextU64());
    Random c(7), d(7);
    // A bounded draw uses up exactly one position, so 13 draws and Skip(13) end at the same place
    // and agree on the next value.
    for (int i = 0; i < 13; ++i) c.Range(0, 10);
    d.Skip(13);
    EXPECT_EQ(c.Position(), d.Position());
    EXPECT_EQ(c.Range(0, 1000), d.Range(0, 1000));
}

TEST(Random, BoundedDrawsStayInRangeAndCoverIt) {
    Random r(1);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i) {
        int v = r.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        counts[v]++;
    }
    ASSERT_EQ(counts.size(), 6u);
    // The upper bound is excluded, so -3 to 3 has six values and 60000 / 6 = 10000 draws are
    // expected for each.
    for (auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 500) << value;
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives back its lower argument.
    EXPECT_EQ(r.Range(5, 2), 5);
    // The width of this range, 2^32 - 1, doesn't fit in an int, so it must not be computed in
    // signed 32-bit arithmetic.
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, MulHighMatchesWideProduct) {
    // Exact high halves of the 128-bit products; a table, since 32-bit targets have no __int128.
    // The last three make the middle partial products carry into the high half.
    const uint64_t cases[][3] = {
        {0, 0, 0},
        {~0ull, ~0ull, 0xFFFFFFFFFFFFFFFEull},
        {0x123456789abcdefull, 977, 4},
        {1ull << 63, 2, 1},
        {~0ull, 0x100000001ull, 0x100000000ull},
        {0xFFFFFFFFull, 0xFFFFFFFF00000000ull, 0xFFFFFFFEull},
        {0xFFFFFFFF00000000ull, 0x1FFFFFFFFull, 0x1FFFFFFFDull},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Random::MulHigh(c[0], c[1]), c[2]) << std::hex << c[0] << " * " << c[1];
        // Swapping the factors exercises the other middle partial product, and the result must not
        // change.
        EXPECT_EQ(Random::MulHigh(c[1], c[0]), c[2]) << std::hex << c[1] << " * " << c[0];
    }
}

}  // namespace
}  // namespace engine
