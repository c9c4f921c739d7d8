/*
 * Looks objects up by walking the loaded scenes afresh on each call, with no index kept. The
 * public functions hand a test to one shared visitor, which stops at the first true; the
 * collecting search returns false throughout so that it sees every candidate. Without an engine
 * nothing is found.
 */
#include "engine/core/Find.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Whether `object` is the last element of `path` and its ancestors carry the earlier ones.
bool MatchesPath(const GameObject& object, std::string_view path) {
    // Compares from the end of the path while climbing: for "A/B" the object must be named B, the
    // path shrinks to "A", and the parent must be named A. Running out of parents with path left
    // over is no match.
    const GameObject* current = &object;
    while (current) {
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current->Name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        current = current->Parent();
    }
    return false;
}

// Visits every active (the walk skips inactive subtrees), not-destroyed object of every loaded scene until `visit` returns true.
template <typename Visit>
void VisitActive(Visit&& visit) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    bool stop = false;
    for (Scene* scene : engine->Scenes().AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->IsDestroyPending()) continue;
            root->Walk(
                [&](GameObject& object) {
                    // The callback cannot end the walk, so after a hit the rest of this tree is
                    // passed over by this test.
                    if (!stop && !object.IsDestroyPending()) stop = visit(object);
                },
                false);
            if (stop) return;
        }
    }
}

}  // namespace

GameObject* FindActiveObject(std::string_view namePath) {
    GameObject* found = nullptr;
    if (namePath.empty()) return nullptr;
    VisitActive([&](GameObject& object) {
        if (!MatchesPath(object, namePath)) return false;
        found = &object;
        return true;
    });
    return found;
}

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    if (tag.empty()) return nullptr;
    VisitActive([&](GameObject& object) {
        if (object.Tag() != tag) return false;
        found = &object;
        return true;
    });
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    if (tag.empty()) return found;
    VisitActive([&](GameObject& object) {
        if (object.Tag() == tag) found.push_back(&object);
        return false;
    });
    return found;
}

}  // namespace engine
