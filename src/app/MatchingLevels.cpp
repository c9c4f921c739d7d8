#include "app/MatchingLevels.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace ceria::app {

namespace {

constexpr const char* LEVELS_FOLDER = "matching/";
constexpr const char* LEVEL_LIST = "matching/levels.json";

struct LevelList {
    std::vector<std::string> levels;
    CERIA_JSON_MEMBERS(LevelList, levels)
};

// Empty when the level can be played, else why not.
std::string Problem(const MatchingLevel& level, std::string_view scene) {
    if (level.scene != scene) return "it names the scene '" + level.scene + "'";
    if (level.pairsPerLevel < 1 || level.maximum < level.pairsPerLevel || level.increase < 0)
        return "its level sizes do not grow from at least one pair";
    if (level.IsPictureLevel()) {
        if (level.pictures.empty()) return "it has no pictures";
        for (const std::string& picture : level.pictures)
            if (!engine::Resources::FullPath(picture)) return "the picture " + picture + " is missing";
        return {};
    }
    if (level.kind != Dolvane::DLVGameController::TEXT_TEXT) return "its kind is '" + level.kind + "'";
    if (level.pairs.empty()) return "it has no pairs";
    return {};
}

}  // namespace

Dolvane::SpritePairs MatchingLevel::Sprites(float pictureSize) const {
    auto sprites = std::make_shared<std::vector<Dolvane::SpriteRef>>();
    for (const std::string& picture : pictures)
        sprites->push_back(std::make_shared<engine::Sprite>(
            engine::Sprite{picture, {pictureSize, pictureSize}}));
    return sprites;
}

std::vector<std::string> MatchingLevelNames() {
    std::optional<std::string> text = engine::Resources::LoadText(LEVEL_LIST);
    if (!text) {
        engine::Log::ErrorFormat("The matching levels list {0} is missing", LEVEL_LIST);
        return {};
    }
    std::optional<LevelList> list = engine::FromJsonText<LevelList>(*text, LEVEL_LIST);
    return list ? list->levels : std::vector<std::string>{};
}

std::optional<MatchingLevel> LoadMatchingLevel(std::string_view scene) {
    const std::string path = LEVELS_FOLDER + std::string(scene) + ".json";
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::ErrorFormat("The matching level {0} is missing", path);
        return std::nullopt;
    }
    std::optional<MatchingLevel> level = engine::FromJsonText<MatchingLevel>(*text, path);
    if (!level) return std::nullopt;
    if (std::string problem = Problem(*level, scene); !problem.empty()) {
        engine::Log::ErrorFormat("The matching level {0} cannot be played: {1}", path, problem);
        return std::nullopt;
    }
    return level;
}

}  // namespace ceria::app
