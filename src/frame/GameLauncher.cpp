#include "frame/GameLauncher.h"

#include "frame/SceneLoader.h"

namespace morvik {

void GameLauncher::PlayLevel(const GameParams& gameParams) {
    auto table = std::make_shared<ParamTable>();
    table->Set("gameParams", gameParams);
    SceneLoader::LoadScene(GAME_SCENE_INDEX, table);
}

void GameLauncher::PlayLevel(int levelNumber, OrderAssetType orderType, ParamTablePtr customData) {
    PlayLevel(GameParams(levelNumber, orderType, std::move(customData)));
}

void GameLauncher::PlayLevel(int levelNumber, const std::string& levelTitle,
                             OrderAssetType orderType, ParamTablePtr customData) {
    PlayLevel(GameParams(levelNumber, levelTitle, orderType, std::move(customData)));
}

}  // namespace morvik
