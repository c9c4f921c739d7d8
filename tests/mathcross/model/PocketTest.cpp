#include "mathcross/model/Pocket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mathcross/model/BoardLayout.h"

namespace morvik::mathcross {
namespace {

using testing::Texts;

CellPtr Tile(int32_t value) {
    return std::make_shared<Cell>(value, engine::Int2{0, 0});
}

TEST(Pocket, SortsSignsFirstThenNumbersAndEqualValuesByTile) {
    // Declarators are initialised from left to right, so firstThree is created before secondThree
    // and has the lower serial number, matching the order expected of equal values.
    CellPtr seven = Tile(7), plus = Tile(SignAdd), firstThree = Tile(3), equals = Tile(SignEql),
            secondThree = Tile(3);
    Pocket pocket({}, 5);
    for (const CellPtr& tile : {seven, plus, firstThree, equals, secondThree})
        pocket.AddedCell(tile, nullptr);
    EXPECT_EQ(Texts(pocket.Cells()), "+ = 3 3 7");
    // The text shows the same "3" for both tiles, so only comparing the pointers tells them apart.
    EXPECT_EQ(pocket.Cells()[2], firstThree);
    EXPECT_EQ(pocket.Cells()[3], secondThree);

    // The order of equal tiles belongs to the tiles, not to the order they arrive in.
    Pocket reversed({secondThree, seven, firstThree}, 3);
    EXPECT_EQ(reversed.Cells(), (std::vector<CellPtr>{firstThree, secondThree, seven}));
    EXPECT_EQ(reversed.MaxSize(), 3);
}

TEST(Pocket, ListenersSeeTheSortedListAndACorrectTile) {
    Pocket pocket({Tile(2), Tile(9)}, 4);
    CellPtr five = Tile(5);
    std::string seen;
    bool wasCorrect = false;
    pocket.OnAddedCell += [&](CellPtr cell) {
        // The list is read inside the callback, since a check after the call would also pass if
        // sorting came after the event.
        seen = Texts(pocket.Cells());
        wasCorrect = cell->IsCorrect();
    };
    pocket.AddedCell(five, nullptr);
    EXPECT_EQ(seen, "2 5 9");
    EXPECT_TRUE(wasCorrect);
}

TEST(Pocket, MarksEveryTileCorrectAndIgnoresTheGivenMiddleAction) {
    CellPtr given = Tile(4);
    int changes = 0;
    // Attached before the tray is built, so the count covers the mark the constructor sets:
    // exactly one SetIsCorrect for a tile given at the start.
    given->OnChange += [&changes] { ++changes; };
    Pocket pocket({given}, 1);
    EXPECT_TRUE(given->IsCorrect());
    EXPECT_EQ(changes, 1);

    CellPtr added = Tile(1);
    bool ran = false;
    pocket.AddedCell(added, [&ran] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(added->IsCorrect());
    EXPECT_EQ(Texts(pocket.Cells()), "1 4");
}

TEST(Pocket, NeverRefusesBeyondItsSize) {
    // MaxSize is 1, yet the second tile is kept; a caller that needs the limit must check it
    // before adding.
    Pocket pocket({Tile(1)}, 1);
    pocket.AddedCell(Tile(2), nullptr);
    EXPECT_EQ(pocket.Cells().size(), 2u);
}

}  // namespace
}  // namespace morvik::mathcross
