/*
 * Finds scene objects by walking the object trees afresh on each call; nothing is cached. The tag
 * and name searches are small tests handed to VisitActive, which decides what may be found and
 * when the search ends. With no current engine the visit ends at once, and the callers get nullptr
 * or an empty list.
 */
#include "minigames/shared/SceneLookup.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace minigames {

namespace {

// Visits the active, not dying objects of every loaded scene until `visit` returns true.
template <typename F>
void VisitActive(F&& visit) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    bool stop = false;
    for (engine::Scene* scene : engine->Scenes().AllScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            root->Walk(
                [&](engine::GameObject& go) {
                    // The callback cannot end Walk, so after a hit the rest of this root's tree is
                    // still walked; the flag keeps a later object from replacing the first match.
                    if (!stop && !go.IsDestroyPending()) stop = visit(go);
                },
                false);
            if (stop) return;
        }
    }
}

// Compares from the last name upward. For "TimerIcon/Bar" the object must be named "Bar" and its
// parent "TimerIcon"; with no slash left the match is complete, whatever lies above.
bool EndsWithPath(const engine::GameObject& go, std::string_view path) {
    const engine::GameObject* current = &go;
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!current || current->Name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        current = current->Parent();
    }
}

}  // namespace

engine::GameObject* FindWithTag(std::string_view tag) {
    engine::GameObject* found = nullptr;
    VisitActive([&](engine::GameObject& go) {
        if (go.Tag() == tag) found = &go;
        return found != nullptr;
    });
    return found;
}

std::vector<engine::GameObject*> FindAllWithTag(std::string_view tag) {
    std::vector<engine::GameObject*> found;
    VisitActive([&](engine::GameObject& go) {
        if (go.Tag() == tag) found.push_back(&go);
        return false;
    });
    return found;
}

engine::GameObject* FindByName(std::string_view path) {
    // An empty path would otherwise match an object whose name is empty.
    if (path.empty()) return nullptr;
    engine::GameObject* found = nullptr;
    VisitActive([&](engine::GameObject& go) {
        if (EndsWithPath(go, path)) found = &go;
        return found != nullptr;
    });
    return found;
}

engine::AudioSource* AudioSourceWithTag(std::string_view tag) {
    if (tag.empty()) return nullptr;
    engine::GameObject* go = FindWithTag(tag);
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace minigames
