/*
 * Checks the list helpers: shuffling, random and weighted picks, wrapped access, merging, removal
 * and joining to text. The random tests use fixed seeds, so their counts repeat from run to run,
 * and the tolerances only allow for ordinary sampling spread. Many also read the generator's
 * position, because the number of draws is part of what callers rely on: one draw more or less
 * would shift every later result.
 */
#include "frame/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvik {
namespace {

using Counts = std::map<std::vector<int>, int>;

TEST(ListExtensionsShuffle, TwoElementsSwapHalfTheTime) {
    engine::Random random(11);
    int swapped = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<int> list{1, 2};
        ListExtensions::Shuffle(list, random);
        swapped += list[0] == 2;
    }
    // The standard deviation is about 71 for 20000 even trials, so 400 leaves wide room while
    // still catching a real bias.
    EXPECT_NEAR(swapped, 10000, 400);
}

TEST(ListExtensionsShuffle, EveryOrderOfThreeIsEquallyLikely) {
    engine::Random random(12);
    Counts counts;
    for (int i = 0; i < 60000; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list, random);
        counts[list]++;
    }
    // Three values have six orders. The loop below visits only orders that occurred, so a missing
    // one has to be caught here.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10000, 500);
}

// The generator replays shuffles draw for draw, so the cost must be count − 1 draws, whatever
// the values, and nothing for lists that cannot change.
TEST(ListExtensionsShuffle, CostsOneDrawPerPositionButTheLast) {
    for (size_t size : {0u, 1u, 2u, 7u, 1000u}) {
        engine::Random random(5);
        std::vector<int> list(size);
        for (size_t i = 0; i < size; ++i) list[i] = static_cast<int>(i);
        ListExtensions::Shuffle(list, random);
        // Seven elements cost 6 draws. The condition keeps size - 1 from wrapping round for an
        // empty list, as size_t is unsigned.
        EXPECT_EQ(random.Position(), size > 1 ? size - 1 : 0) << size;
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // Sorted back, the list must be 0, 1, 2 and so on, which proves that no element was lost
        // or doubled.
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(sorted[i], static_cast<int>(i));
    }
}

TEST(ListExtensionsShuffle, ShufflesTextsToo) {
    engine::Random random(3);
    std::string text = "kucing";
    ListExtensions::Shuffle(text, random);
    std::string sortedBefore = "kucing";
    std::string sortedAfter = text;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, sortedBefore);
    EXPECT_EQ(random.Position(), 5u);
}

TEST(ListExtensionsGetRandom, PicksUniformlyWithOneDraw) {
    engine::Random random(21);
    const std::vector<int> list{4, 5, 6, 7};
    std::map<int, int> counts;
    for (int i = 0; i < 40000; ++i) counts[ListExtensions::GetRandom(list, random)]++;
    EXPECT_EQ(random.Position(), 40000u);
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 450) << value;
}

// With nothing to choose from, the result is the type's default value and the generator stays
// where it was.
TEST(ListExtensionsGetRandom, EmptyListGivesTheEmptyValueWithoutADraw) {
    engine::Random random(1);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int>{}, random), 0);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::shared_ptr<int>>{}, random), nullptr);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::string>{}, random), "");
    EXPECT_EQ(random.Position(), 0u);
}

// A count of zero or less, or beyond the size, returns the whole list shuffled. Others return the
// start of that same order, so count 3 gives the first three of what count 0 gives.
TEST(ListExtensionsGetRandom, CountTakesThePrefixOfTheShuffledOrder) {
    const std::vector<int> list{10, 20, 30, 40, 50};
    engine::Random reference(8);
    const std::vector<int> all = ListExtensions::GetRandom(list, 0, reference);
    ASSERT_EQ(all.size(), list.size());
    EXPECT_TRUE(std::is_permutation(all.begin(), all.end(), list.begin()));

    struct Case {
        int count;
        size_t expected;
    };
    for (Case c : {Case{-3, 5}, Case{0, 5}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{9, 5}}) {
        // Each case starts again from the reference seed; sharing one generator would give every
        // case a different order.
        engine::Random random(8);
        const std::vector<int> taken = ListExtensions::GetRandom(list, c.count, random);
        ASSERT_EQ(taken.size(), c.expected) << c.count;
        EXPECT_TRUE(std::equal(taken.begin(), taken.end(), all.begin())) << c.count;
    }
}

// Weights 0, 3 and 1 add up to 4, so index 1 should take 3/4 of 40000 picks and index 2 the
// remaining quarter.
TEST(ListExtensionsWeights, ChoosesInProportionAndNeverAZeroWeight) {
    engine::Random random(31);
    std::map<int, int> counts;
    for (int i = 0; i < 40000; ++i)
        counts[ListExtensions::GetRandomWeightsIndex({0, 3, 1}, random)]++;
    EXPECT_EQ(counts.count(0), 0u);
    EXPECT_NEAR(counts[1], 30000, 500);
    EXPECT_NEAR(counts[2], 10000, 500);
}

// Zero, missing and negative weights all fall back to index 0. For an empty list that index refers
// to no element.
TEST(ListExtensionsWeights, WithoutPositiveWeightsTheFirstIndex) {
    engine::Random random(2);
    for (const std::vector<int32_t>& weights :
         {std::vector<int32_t>{0, 0}, std::vector<int32_t>{}, std::vector<int32_t>{-4, 0}})
        EXPECT_EQ(ListExtensions::GetRandomWeightsIndex(weights, random), 0);
}

// Two weights of INT32_MAX add up to 4294967294, which does not fit in 32 signed bits, so the
// total must be kept in a wider type.
TEST(ListExtensionsWeights, HugeWeightsDoNotOverflow) {
    engine::Random random(4);
    std::map<int, int> counts;
    for (int i = 0; i < 20000; ++i)
        counts[ListExtensions::GetRandomWeightsIndex({INT32_MAX, INT32_MAX, 0}, random)]++;
    EXPECT_EQ(counts.count(2), 0u);
    EXPECT_NEAR(counts[0], 10000, 400);
    EXPECT_NEAR(counts[1], 10000, 400);
}

// The remainder in C++ keeps the sign of the index: −4 % 3 is −1, which must be shifted by the
// size to 2 and so gives 9. INT64_MAX shows that the size cannot simply be added first.
TEST(ListExtensionsAccess, GetElementWrapsAroundInBothDirections) {
    const std::vector<int> list{7, 8, 9};
    struct Case {
        int64_t index;
        int expected;
    };
    for (Case c : {Case{0, 7}, Case{2, 9}, Case{3, 7}, Case{7, 8}, Case{-1, 9}, Case{-3, 7},
                   Case{-4, 9}, Case{INT64_MAX, list[INT64_MAX % 3]}})
        EXPECT_EQ(ListExtensions::GetElement(list, c.index), c.expected) << c.index;
    // An empty list must be handled before the remainder, which would divide by zero.
    EXPECT_EQ(ListExtensions::GetElement(std::vector<int>{}, 5), 0);
}

TEST(ListExtensionsAccess, LastOrTheEmptyValue) {
    EXPECT_EQ(ListExtensions::Last(std::vector<int>{1, 2, 3}), 3);
    EXPECT_EQ(ListExtensions::Last(std::vector<std::string>{}), "");
}

// Without duplicates, values are also checked against those just added: {4, 4} joins an empty list
// as a single 4.
TEST(ListExtensionsMerge, AddKeepsOrderAndSkipsDuplicatesWhenAsked) {
    struct Case {
        std::vector<int> list;
        std::vector<int> other;
        bool addedDuplicate;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{1, 2}, {2, 3, 3}, true, {1, 2, 2, 3, 3}},
        {{1, 2}, {2, 3, 3}, false, {1, 2, 3}},
        {{}, {4, 4}, false, {4}},
        {{5}, {}, false, {5}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        ListExtensions::Add(list, c.other, c.addedDuplicate);
        EXPECT_EQ(list, c.expected);
    }
}

// Source and target are the same vector here. Reading it while it grows could run on without end
// or use iterators that a reallocation has made invalid.
TEST(ListExtensionsMerge, AddingAListToItselfDoublesItOnce) {
    std::vector<int> list{1, 2};
    ListExtensions::Add(list, list, true);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 1, 2}));
    ListExtensions::Add(list, list, false);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 1, 2}));
}

// Each listed value removes one match: 2 leaves {1, 1, 3, 2}, then 1 leaves {1, 3, 2}, and the
// absent 9 does nothing.
TEST(ListExtensionsMerge, RemoveTakesFirstOccurrences) {
    std::vector<int> list{1, 2, 1, 3, 2};
    ListExtensions::Remove(list, {2, 1, 9});
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    // The list of values to remove is the list being shortened, yet every element must still go.
    ListExtensions::Remove(list, list);
    EXPECT_TRUE(list.empty());
}

TEST(ListExtensionsText, JoinsWithCommas) {
    EXPECT_EQ(ListExtensions::ToText(std::vector<int>{3, -1, 20}), "3,-1,20");
    // Booleans are written with a capital letter, unlike the 1 and 0 a stream prints by default.
    EXPECT_EQ(ListExtensions::ToText(std::vector<bool>{true, false}), "True,False");
    EXPECT_EQ(ListExtensions::ToText(std::vector<int>{}), "");
}

}  // namespace
}  // namespace morvik
