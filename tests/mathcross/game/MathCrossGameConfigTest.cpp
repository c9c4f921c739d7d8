/*
 * Looks up board settings by difficulty in hand-built tables and in the default one, covering a
 * match, a missing row and an empty table. Random picks draw on the shared generator, so that test
 * seeds it before each lookup.
 */
#include "mathcross/game/MathCrossGameConfig.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "mathcross/model/DifficultRows.h"

namespace morvik::mathcross {
namespace {

// Rows differ only in difficulty and side, so the side in a result tells which row was chosen.
DifficultConfig Row(LevelDifficult difficult, int32_t side) {
    return {difficult, {side, side}, 9, 50, 10};
}

TEST(MathCrossGameConfigTest, TheRowOfTheDifficultyComesFirst) {
    MathCrossGameConfig config;
    // Susah appears twice; expecting 9, not 11, pins that the earlier duplicate wins.
    config.DifficultConfigs = {Row(LevelDifficult::Senang, 5), Row(LevelDifficult::Susah, 9),
                               Row(LevelDifficult::Susah, 11)};
    EXPECT_EQ(config.GetDifficultConfig(LevelDifficult::Susah).Size.x, 9);
    EXPECT_EQ(config.GetDifficultConfig(LevelDifficult::Senang).Size.x, 5);
}

TEST(MathCrossGameConfigTest, ADifficultyWithoutARowPlaysARandomRow) {
    MathCrossGameConfig config;
    config.DifficultConfigs = {Row(LevelDifficult::Senang, 5), Row(LevelDifficult::Susah, 9)};
    std::set<int32_t> sides;
    // Fixed seeds keep the draws repeatable; across the 32, both sides must turn up.
    for (uint64_t seed = 0; seed < 32; ++seed) {
        engine::Random::SeedShared(seed);
        sides.insert(config.GetDifficultConfig(LevelDifficult::Pakar).Size.x);
    }
    EXPECT_EQ(sides, (std::set<int32_t>{5, 9}));
}

TEST(MathCrossGameConfigTest, NoRowsAtAllFallBackToTheBuiltInRows) {
    MathCrossGameConfig config;
    engine::LogCapture log;
    EXPECT_EQ(config.GetDifficultConfig(LevelDifficult::Pakar).Size,
              FindDifficultRow(LevelDifficult::Pakar)->Size);
    // Unknown ends at the Senang row, and the two lookups together log two errors.
    EXPECT_EQ(config.GetDifficultConfig(LevelDifficult::Unknown).Difficult, LevelDifficult::Senang);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 2u);
}

TEST(MathCrossGameConfigTest, TheDefaultHasEveryDifficultyAndTheLamp) {
    auto config = MathCrossGameConfig::CreateDefault();
    for (LevelDifficult d : {LevelDifficult::Senang, LevelDifficult::Sederhana,
                             LevelDifficult::Susah, LevelDifficult::Pakar}) {
        // Checking the returned difficulty matters because a missing row would yield a random one
        // instead of failing.
        EXPECT_EQ(config->GetDifficultConfig(d).Difficult, d);
    }
    ASSERT_EQ(config->Hints.size(), 1u);
    EXPECT_EQ(config->Hints[0]->LogicClass, "LampHint");
}

}  // namespace
}  // namespace morvik::mathcross
