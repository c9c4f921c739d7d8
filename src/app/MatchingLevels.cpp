/*
 * Turns a description file into a MatchingLevel that can be played. LoadMatchingLevel takes the
 * scene name from the path, reads the text, parses it and hands the result to Problem, whose first
 * complaint ends up in the log. A failure at any of these steps gives nullopt, so the caller has
 * one case to handle. Sprites works on a loaded level and makes a new list of sprites on each
 * call.
 */
#include "app/MatchingLevels.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"

namespace ceria::app {

namespace {

// Empty when the level can be played, else why not.
std::string Problem(const MatchingLevel& level, std::string_view scene) {
    if (level.scene != scene) return "it names the scene '" + level.scene + "'";
    // Four pairs growing to eight pass; four with a maximum of three fail. An increase of 0 is
    // allowed.
    if (level.pairsPerLevel < 1 || level.maximum < level.pairsPerLevel || level.increase < 0)
        return "its level sizes do not grow from at least one pair";
    // A picture level is judged by its pictures alone; its text pairs are not looked at.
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

std::optional<MatchingLevel> LoadMatchingLevel(const std::string& path) {
    const std::string scene = engine::SceneManager::NameFromPath(path);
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
