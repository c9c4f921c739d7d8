/*
 * Chooses the generator row for a requested difficulty in three steps: an exact match, then a
 * random configured row, then a built-in one. The default configuration is filled from that same
 * built-in table, so the last step is reached only when a configuration's list is empty.
 */
#include "mathcross/game/MathCrossGameConfig.h"

#include "engine/core/Log.h"
#include "frame/ListExtensions.h"
#include "mathcross/model/DifficultRows.h"

namespace morvik::mathcross {

DifficultConfig MathCrossGameConfig::GetDifficultConfig(LevelDifficult difficult) const {
    // When two rows share a difficulty, the earlier one wins.
    for (const DifficultConfig& row : DifficultConfigs) {
        if (row.Difficult == difficult) return row;
    }
    if (!DifficultConfigs.empty()) return ListExtensions::GetRandom(DifficultConfigs);
    engine::Log::ErrorFormat(
        "MathCrossGameConfig: no difficulty rows are configured; the built-in row for {0} is used",
        ToString(difficult));
    return FindDifficultRow(difficult).value_or(DifficultRows.front());
}

std::shared_ptr<MathCrossGameConfig> MathCrossGameConfig::CreateDefault() {
    auto config = std::make_shared<MathCrossGameConfig>();
    config->DifficultConfigs.assign(DifficultRows.begin(), DifficultRows.end());
    auto lamp = std::make_shared<HintSO>();
    lamp->ResourceId = "hint_lamp";
    lamp->Price = 30;
    lamp->CountInOneGame = 3;
    lamp->LogicClass = "LampHint";
    lamp->PriceType = HintPriceType::Coins;
    config->Hints.push_back(std::move(lamp));
    return config;
}

}  // namespace morvik::mathcross
