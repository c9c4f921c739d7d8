#include "app/MiniGames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/AppScenes.h"
#include "app/Matching.h"
#include "app/MatchingLevels.h"
#include "app/QuizScene.h"
#include "app/WordPupil.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace ceria::app {

namespace {

// The game pointer refers to the static table in MiniGames(), so it outlives the list.
struct Level {
    std::string sceneName;
    std::string descriptionPath;  // inside the assets folder
    const MiniGame* game;
};

std::vector<Level> Levels() {
    std::vector<Level> levels;
    const std::filesystem::path assets = engine::Resources::AssetsPath();
    for (const MiniGame& game : MiniGames()) {
        const std::string folder = std::string("levels/") + game.folder;
        std::error_code error;
        // With the error code, a folder that does not exist yields no entries instead of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder, error)) {
            const std::filesystem::path& file = entry.path();
            if (file.extension() != ".json" || !entry.is_regular_file(error)) continue;
            levels.push_back({file.stem().string(), folder + "/" + file.filename().string(), &game});
        }
    }
    // Directory order is unspecified; sorting keeps the scene order repeatable.
    std::sort(levels.begin(), levels.end(),
              [](const Level& a, const Level& b) { return a.sceneName < b.sceneName; });
    return levels;
}

}  // namespace

const std::vector<MiniGame>& MiniGames() {
    // One line per mini-game: {folder under assets/levels/, scene builder, pupil}.
    static const std::vector<MiniGame> games = {
        {MATCHING_LEVELS_FOLDER, BuildMatchingScene, PlayMatchingScene},
        {"quiz", BuildQuizScene, PlayQuiz},
        {"words", BuildWordScene, PlayWordScene},
    };
    return games;
}

std::vector<engine::SceneBuildEntry> MiniGameSceneEntries() {
    std::vector<engine::SceneBuildEntry> entries;
    for (Level& level : Levels()) {
        // The level list is gone when the scene is built, so the lambda owns its builder and path.
        MiniGameBuilder build = level.game->build;
        entries.push_back({"Scenes/" + level.sceneName + ".scene",
                           [build, path = std::move(level.descriptionPath)](engine::Scene& scene) {
                               build(scene, path);
                           }});
    }
    return entries;
}

std::vector<std::string> LevelDescriptions(std::string_view folder) {
    std::vector<std::string> paths;
    for (const Level& level : Levels())
        if (folder == level.game->folder) paths.push_back(level.descriptionPath);
    return paths;
}

// Returns null when no level has this name, so check before calling.
MiniGamePupil PupilForScene(std::string_view sceneName) {
    for (const Level& level : Levels())
        if (level.sceneName == sceneName) return level.game->play;
    return nullptr;
}

std::string LevelTopicName(std::string_view sceneName) {
    for (const Level& level : Levels()) {
        if (level.sceneName != sceneName) continue;
        std::optional<std::string> text = engine::Resources::LoadText(level.descriptionPath);
        std::optional<engine::Json> description = text ? engine::ParseJson(*text, level.descriptionPath) : std::nullopt;
        if (!description || !description->is_object()) return {};
        for (const char* field : {"label", "title"})
            if (auto found = description->find(field); found != description->end() && found->is_string())
                return found->get<std::string>();
        return {};
    }
    return {};
}

}  // namespace ceria::app
