#include "frame/StringExtensions.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace morvik {

std::string StringExtensions::GetSceneName(int index) {
    std::string path = engine::Engine::Current().Scenes().ScenePathByBuildIndex(index);
    if (path.empty()) return {};
    return engine::SceneManager::NameFromPath(path);
}

}  // namespace morvik
