/*
 * Checks a single tile as plain data plus one event: the square it starts on, how its integer
 * value is classified and written, which setters raise OnChange, and how serial numbers are
 * ordered. Each test builds its own cells, so none depends on another.
 */
#include "mathcross/model/Cell.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace morvik::mathcross {
namespace {

TEST(Cell, StartsOnItsSquareUnlockedAndNotCorrect) {
    const Cell cell(4, {2, 6});
    EXPECT_EQ(cell.CorrectIndex, (engine::Int2{2, 6}));
    EXPECT_EQ(cell.CurrentIndex, (engine::Int2{2, 6}));
    EXPECT_EQ(cell.Value, 4);
    EXPECT_FALSE(cell.IsLocked);
    EXPECT_FALSE(cell.IsCorrect());
}

// Signs and numbers share one int32_t value, so negative numbers such as -101, -95 and INT32_MIN
// must still count as numbers. Each row sets exactly one of the three kinds.
TEST(Cell, KindsAndTextsOfValues) {
    struct Case {
        int32_t value;
        const char* text;
        bool isNumber;
        bool isSign;
        bool isEqual;
    };
    const Case cases[] = {
        {SignAdd, "+", false, true, false}, {SignSub, "-", false, true, false},
        {SignDiv, "/", false, true, false}, {SignMul, "x", false, true, false},
        {SignEql, "=", false, false, true}, {7, "7", true, false, false},
        {0, "0", true, false, false},       {-101, "-101", true, false, false},
        {-95, "-95", true, false, false},   {INT32_MIN, "-2147483648", true, false, false},
    };
    for (const Case& c : cases) {
        const Cell cell(c.value, {0, 0});
        EXPECT_EQ(cell.ValueString(), c.text) << c.value;
        EXPECT_EQ(cell.IsNumber(), c.isNumber) << c.value;
        EXPECT_EQ(cell.IsSign(), c.isSign) << c.value;
        EXPECT_EQ(cell.IsEqual(), c.isEqual) << c.value;
    }
}

TEST(Cell, EverySetIsCorrectRaisesOnChangeButThePlainSettersDoNot) {
    Cell cell(3, {0, 0});
    int changes = 0;
    cell.OnChange += [&changes] { ++changes; };
    cell.SetIsCorrect(true);
    cell.SetIsCorrect(true);
    cell.SetIsCorrect(false);
    // The second call repeats true and still counts: three calls give 3, although the state itself
    // changes only twice.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(cell.IsCorrect());
    cell.SetCurrentIndex({4, 4});
    cell.SetValue(9);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(cell.CurrentIndex, (engine::Int2{4, 4}));
    EXPECT_EQ(cell.CorrectIndex, (engine::Int2{0, 0}));
}

TEST(Cell, SerialNumbersFollowCreationOrder) {
    const Cell first(1, {0, 0});
    const Cell second(1, {0, 0});
    // Only the order is compared, so the result does not depend on how many cells were created
    // earlier.
    EXPECT_LT(first.SerialNumber(), second.SerialNumber());
}

}  // namespace
}  // namespace morvik::mathcross
