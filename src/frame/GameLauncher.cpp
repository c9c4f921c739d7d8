/*
 * Each PlayLevel overload builds a GameParams and ends in the first one, which puts it in a fresh
 * table and asks for the game scene.
 */
#include "frame/GameLauncher.h"

#include "frame/SceneLoader.h"
#include "frame/SceneTargets.h"

namespace morvik {

void GameLauncher::PlayLevel(const GameParams& gameParams) {
    auto table = std::make_shared<ParamTable>();
    table->Set("gameParams", gameParams);
    SceneLoader::LoadScene(SceneTargets::Current().GameSceneIndex, table);
}

void GameLauncher::PlayLevel(int levelNumber, OrderAssetType orderType, ParamTablePtr customData) {
    // This constructor fills in the title from the number, so level 7 is titled "Level 7".
    PlayLevel(GameParams(levelNumber, orderType, std::move(customData)));
}

void GameLauncher::PlayLevel(int levelNumber, const std::string& levelTitle,
                             OrderAssetType orderType, ParamTablePtr customData) {
    PlayLevel(GameParams(levelNumber, levelTitle, orderType, std::move(customData)));
}

}  // namespace morvik
