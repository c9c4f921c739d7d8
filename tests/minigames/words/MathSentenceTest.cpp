// Maths sentences in the word game: which tile rows are true equations, in numerals and in Malay
// words, and which rearrangements of a stored sentence solve it.
#include "minigames/words/MathSentence.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::string> TilesOf(const std::string& sentence) {
    std::vector<std::string> tiles;
    std::istringstream in(sentence);
    for (std::string tile; in >> tile;) tiles.push_back(tile);
    return tiles;
}

TEST(MathSentenceTest, ReadsTrueAndUntrueEquations) {
    struct Case {
        const char* tiles;
        bool isTrue;
    };
    for (const Case& c : std::vector<Case>{
             {"3 + 5 = 8", true},
             {"8 = 5 + 3", true},
             {"12 − 5 = 7", true},
             {"12 − 7 = 5", true},
             {"7 = 12 − 5", true},
             {"12 = 7 − 5", false},
             {"6 × 4 = 24", true},
             {"24 ÷ 6 = 4", true},
             {"24 ÷ 4 = 6", true},
             {"4 ÷ 24 = 6", false},
             {"2 + 3 × 4 = 14", true},   // × before +
             {"2 + 3 × 4 = 20", false},  // not left to right
             {"7 ÷ 2 × 2 = 7", true},    // exact fractions
             {"5 ÷ 0 = 5", false},
             {"3 + 5 = 8 = 4 × 2", true},
             {"lapan bahagi dua sama dengan empat", true},
             {"lapan bahagi empat sama dengan dua", true},
             {"empat sama dengan lapan bahagi dua", true},
             {"lapan bahagi dua dengan sama empat", false},
             {"dua puluh tiga tolak tiga sama dengan dua puluh", true},
             {"sebelas tambah satu sama dengan dua belas", true},
             {"seribu tolak seratus sama dengan sembilan ratus", true},
             {"dua puluh tiga tolak tiga sama dengan tiga puluh", false},
             {"tiga puluh dua", false},      // a number alone
             {"puluh dua tiga", false},      // words that name no number
             {"3 + = 5 8", false},
             {"+ 3 5 = 8", false},
             {"3 + 5 = 8 +", false},
             {"3 5 + = 8", false},
             {"8", false},
             {"8 = 8", true},
             {"", false},
             {"1234567 = 1234567", false},  // longer numerals than the game shows
         })
        EXPECT_EQ(Ruvenka::IsTrueMathSentence(TilesOf(c.tiles)), c.isTrue) << c.tiles;
}

TEST(MathSentenceTest, ALargeProductDoesNotOverflowIntoATruth) {
    EXPECT_FALSE(Ruvenka::IsTrueMathSentence(TilesOf("999999 × 999999 × 999999 × 999999 = 0")));
    // Numerals longer than six digits are not read at all.
    EXPECT_FALSE(Ruvenka::IsTrueMathSentence(TilesOf("999999 × 999999 = 999998000001")));
}

TEST(MathSentenceTest, ATrueRearrangementOfAStoredSentenceSolvesItAndNothingElseDoes) {
    struct Case {
        const char* stored;
        const char* shown;
        bool solves;
    };
    for (const Case& c : std::vector<Case>{
             {"3 + 5 = 8", "5 + 3 = 8", true},
             {"3 + 5 = 8", "8 = 3 + 5", true},
             {"3 + 5 = 8", "3 + 8 = 5", false},
             {"lapan bahagi dua sama dengan empat", "lapan bahagi empat sama dengan dua", true},
             {"lapan bahagi dua sama dengan empat", "dua bahagi lapan sama dengan empat", false},
             // Other tiles than the stored ones do not count, however true.
             {"3 + 5 = 8", "4 + 4 = 8", false},
             {"3 + 5 = 8", "5 + 3 = 8 = 8", false},
             // A sentence that is no equation keeps its one stored order.
             {"dua puluh satu", "satu puluh dua", false},
             {"12 35 47", "47 35 12", false},
         })
        EXPECT_EQ(Ruvenka::IsTrueRearrangement(TilesOf(c.stored), TilesOf(c.shown)), c.solves)
            << c.stored << " as " << c.shown;
}

}  // namespace
