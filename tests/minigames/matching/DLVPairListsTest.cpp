/*
 * Checks how the pair lists attached beside the matching controller reach it: a picture list
 * alone, pictures and texts together, and a text list next to a picture component left empty. The
 * tests leave the controller's own setup untouched and add the list components to its object
 * through the second argument of Load. The outcome is then read from the controller's fields and
 * from the buttons standing in the two columns. Load has already stepped a frame when it returns,
 * so those buttons can be read at once.
 */
#include "minigames/matching/DLVPairLists.h"

#include <gtest/gtest.h>

#include <set>

#include "minigames/matching/MatchingFixture.h"

namespace Dolvane {
namespace {

class DLVPairListsTest : public testing_support::MatchingTest {};

TEST_F(DLVPairListsTest, APictureListGivesEachPictureANameButtonReadingExactlyItsName) {
    SpritePairs list = Pictures({"segi empat sama", "pukul 3:00"});
    Load([](DLVGameController&) {},
         [&](engine::GameObject& holder) {
             holder.AddConfigured<DLVPairsImageText>([&](DLVPairsImageText& p) { p.pairs = list; });
         });
    EXPECT_EQ(controller->pairs, list);  // the list's own array, shuffled in place
    std::multiset<std::string> names;
    for (engine::GameObject* b : Column(false)) names.insert(LabelOf(b));
    // A multiset ignores the order, which the shuffle leaves open, yet still fails on a missing,
    // extra or doubled name.
    EXPECT_EQ(names, (std::multiset<std::string>{"segi empat sama", "pukul 3:00"}));
}

TEST_F(DLVPairListsTest, WithBothListsANonEmptyPictureListWins) {
    Load([](DLVGameController&) {},
         [](engine::GameObject& holder) {
             holder.AddConfigured<DLVPairsTextText>([](DLVPairsTextText& p) {
                 p.pairsTextText = Texts({{"Januari", "31 hari"}, {"April", "30 hari"}, {"Mei", "31 hari"}});
             });
             holder.AddConfigured<DLVPairsImageText>(
                 [](DLVPairsImageText& p) { p.pairs = Pictures({"bulatan", "segi tiga"}); });
         });
    EXPECT_EQ(controller->pairsType, "ImageText");
    ASSERT_EQ(Column(true).size(), 2u);
    for (engine::GameObject* b : Column(true)) EXPECT_TRUE(b->Find("Image")->ActiveSelf());
    // The longer text list does not open further levels once the pictures are used up.
    MatchLevel([](const std::string& picture) { return picture; });
    Frames(62);
    EXPECT_TRUE(Panel("VictoryPanel")->ActiveSelf());
    EXPECT_EQ(controller->currentLevel, 1);
}

TEST_F(DLVPairListsTest, AnEmptyPictureListLeavesTheTextPairsToPlay) {
    Load([](DLVGameController&) {},
         [](engine::GameObject& holder) {
             holder.AddComponent<DLVPairsImageText>();
             holder.AddConfigured<DLVPairsTextText>(
                 [](DLVPairsTextText& p) { p.pairsTextText = Texts({{"Januari", "31 hari"}}); });
         });
    EXPECT_EQ(controller->pairsType, "TextText");
    ASSERT_EQ(Column(false).size(), 1u);
    // In a text pair the second column's button carries the pair's second text in "Text" and the
    // first one in "Text2".
    EXPECT_EQ(LabelOf(Column(false)[0]), "31 hari");
    EXPECT_EQ(LabelOf(Column(false)[0], "Text2"), "Januari");
}

}  // namespace
}  // namespace Dolvane
