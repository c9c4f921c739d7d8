/*
 * Runs the lookups over one shared traversal. VisitActive goes through the current engine's scenes
 * root by root and hands candidates to a callback, which returns true to end the search.
 * Single-result lookups keep the first match; the collecting one returns false throughout.
 */
#include "engine/core/SceneLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Visits the active, not dying objects of every loaded scene until `visit` returns true.
template <typename F>
void VisitActive(F&& visit) {
    Engine* engine = Engine::TryCurrent();
    // Without a current engine, lookups come back null or empty.
    if (!engine) return;
    bool stop = false;
    for (Scene* scene : engine->Scenes().AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->Walk(
                [&](GameObject& go) {
                    // The callback cannot end Walk itself, so `stop` mutes the remaining visits;
                    // otherwise a later match would overwrite the first.
                    if (!stop && !go.IsDestroyPending()) stop = visit(go);
                },
                false);
            if (stop) return;
        }
    }
}

// Compares names from the end of the path upwards: for "TimerIcon/Bar", `go` must be named Bar and
// its parent TimerIcon. Ancestors above that are not checked.
bool EndsWithPath(const GameObject& go, std::string_view path) {
    const GameObject* current = &go;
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

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitActive([&](GameObject& go) {
        if (go.Tag() == tag) found = &go;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitActive([&](GameObject& go) {
        if (go.Tag() == tag) found.push_back(&go);
        return false;
    });
    return found;
}

GameObject* FindByName(std::string_view path) {
    if (path.empty()) return nullptr;
    GameObject* found = nullptr;
    VisitActive([&](GameObject& go) {
        if (EndsWithPath(go, path)) found = &go;
        return found != nullptr;
    });
    return found;
}

}  // namespace engine
