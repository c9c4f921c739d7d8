/*
 * Owns the root objects of each scene and the list of loaded scenes, and turns load and unload
 * requests into changes at a controlled point. Public calls check the name and queue a request;
 * ProcessRequests later takes those that are due and runs Build or Unload, then completes their
 * operations. LoadSceneNow skips the queue. New objects go to the scene being built, else to the
 * active one. A separate keep scene stays outside the list, so single-mode loads leave it alone.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- Scene ----

Scene::~Scene() { _roots.clear(); }

GameObject* Scene::CreateRoot(std::string name) { return GameObject::CreateRoot(*this, std::move(name)); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->Name() != rootName || r->IsDestroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        // Root names may repeat, so a root without the rest of the path doesn't end the search;
        // the next one of that name is tried.
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, int index) {
    root->_scene = this;
    root->_parent = nullptr;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        _roots.push_back(std::move(root));
    } else {
        _roots.insert(_roots.begin() + index, std::move(root));
    }
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [root](auto& r) { return r.get() == root; });
    if (it == _roots.end()) return nullptr;
    // Ownership is taken before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    owned->_scene = nullptr;
    return owned;
}

int Scene::RootIndex(const GameObject* root) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == root) return static_cast<int>(i);
    return -1;
}

// ---- SceneManager ----

SceneManager::SceneManager()
    : _keepScene(std::make_unique<Scene>(KEEP_SCENE_NAME, -1)) {
    _keepScene->_loaded = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::SetBuildList(std::vector<SceneBuildEntry> entries) {
    _buildList = std::move(entries);
}

std::string SceneManager::ScenePathByBuildIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_buildList.size())) return {};
    return _buildList[index].path;
}

std::string SceneManager::NameFromPath(std::string_view path) {
    size_t slash = path.rfind('/');
    size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // A dot counts as an extension only after the last slash: "a/Main.scene" gives "Main", and
    // "v1.2/Main" also gives "Main".
    size_t end = (dot == std::string_view::npos || dot < start) ? path.size() : dot;
    return std::string(path.substr(start, end - start));
}

int SceneManager::BuildIndexByName(std::string_view name) const {
    // The first match wins, so entries whose paths end in the same name resolve to the earlier
    // one.
    for (size_t i = 0; i < _buildList.size(); ++i)
        if (NameFromPath(_buildList[i].path) == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (BuildIndexByName(name) < 0) {
        Log::ErrorFormat(
            "Scene '{0}' couldn't be loaded because it has not been added to the build list",
            name);
        return false;
    }
    // Due in the current frame, so the next ProcessRequests call picks it up; nothing is built
    // inside this call.
    _requests.push_back({Request::Kind::Load, std::string(name), mode, nullptr, Time::FrameCount()});
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string path = ScenePathByBuildIndex(buildIndex);
    if (path.empty()) {
        Log::ErrorFormat("Scene with build index {0} couldn't be loaded: no such index", buildIndex);
        return false;
    }
    return LoadScene(NameFromPath(path), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    if (BuildIndexByName(name) < 0) {
        Log::ErrorFormat(
            "Scene '{0}' couldn't be loaded because it has not been added to the build list",
            name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->priority = backgroundLoadingPriority;
    // Done at the end of the next whole frame, so a caller polling each frame sees it pending once.
    auto* engine = Engine::TryCurrent();
    // Asked for in frame 10, the load is due in frame 11 from inside a frame pass and in frame 12
    // from outside one.
    uint64_t due = Time::FrameCount() + (engine && engine->InFramePass() ? 1 : 2);
    _requests.push_back({Request::Kind::Load, std::string(name), mode, operation, due});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    // Null means there is no such scene or its unload is already queued; the flag prevents a
    // second request.
    if (!scene || scene->_unloadPending) return nullptr;
    scene->_unloadPending = true;
    auto operation = std::make_shared<AsyncOperation>();
    _requests.push_back(
        {Request::Kind::Unload, std::string(name), LoadSceneMode::Additive, operation,
         Time::FrameCount()});
    return operation;
}

Scene* SceneManager::GetActiveScene() const { return _active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    // The keep scene can't become active, so it doesn't turn into the default target for new
    // objects.
    if (!scene || !scene->_loaded || scene == _keepScene.get()) return false;
    _active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : _scenes)
        if (s->_name == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_scenes.size())) return nullptr;
    return _scenes[index].get();
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    out.push_back(_keepScene.get());
    return out;
}

Scene* SceneManager::TargetSceneForNewObjects() const {
    // The scene under construction comes first, so objects made by an additive build land there
    // even while another scene is active.
    if (_building) return _building;
    if (_active) return _active;
    // Objects made before any scene loaded (tests, tools) get a scene of their own.
    auto* self = const_cast<SceneManager*>(this);
    // Index -1 marks a scene without a build list entry. Making it active lets later calls reuse
    // it.
    auto scene = std::make_unique<Scene>("Untitled", -1);
    scene->_loaded = true;
    self->_active = scene.get();
    self->_scenes.push_back(std::move(scene));
    return self->_active;
}

void SceneManager::ProcessRequests() {
    uint64_t frame = Time::FrameCount();
    std::vector<Request> due;
    std::vector<Request> later;
    // Requests are split off before any of them runs. One queued by a build function or completion
    // callback lands in the fresh _requests and waits for the next call, even if it is already
    // due, and the loop below isn't disturbed.
    for (auto& r : _requests) (r.dueFrame <= frame ? due : later).push_back(std::move(r));
    _requests = std::move(later);
    for (auto& r : due) {
        if (r.kind == Request::Kind::Load) {
            Build(r.name, r.mode);
        } else if (Scene* scene = GetSceneByName(r.name)) {
            Unload(scene);
        }
        // Completed even if the scene was already gone, so a caller polling the operation doesn't
        // wait forever.
        if (r.operation) {
            r.operation->_done = true;
            r.operation->OnCompleted.Invoke(r.operation.get());
        }
    }
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    if (BuildIndexByName(name) < 0) {
        Log::ErrorFormat(
            "Scene '{0}' couldn't be loaded because it has not been added to the build list",
            name);
        return nullptr;
    }
    return Build(std::string(name), mode);
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    int index = BuildIndexByName(name);
    if (index < 0) return nullptr;
    // The old scenes go before the new one is listed, so both aren't held at once and the loop
    // can't remove the new scene.
    if (mode == LoadSceneMode::Single) {
        while (!_scenes.empty()) Unload(_scenes.back().get());
    }
    _scenes.push_back(std::make_unique<Scene>(name, index));
    Scene* scene = _scenes.back().get();
    scene->_loaded = true;
    // An additive load takes over as active only when there is no active scene.
    if (mode == LoadSceneMode::Single || !_active) _active = scene;
    // Saved rather than reset to null, so a build started inside another build returns to the
    // outer scene.
    Scene* previousBuilding = _building;
    _building = scene;
    {
        // This block closes before _building is restored, so whatever runs at its end still puts
        // new objects into this scene.
        AwakeScope awakeAfterBuild;
        if (_buildList[index].build) _buildList[index].build(*scene);
    }
    _building = previousBuilding;
    OnSceneLoaded.Invoke(scene);
    return scene;
}

void SceneManager::Unload(Scene* scene) {
    // Objects are notified while the scene is still listed and whole. The loop walks a copied list
    // of roots, so changes to _roots don't invalidate it.
    for (auto* root : scene->GetRootGameObjects()) root->NotifyDestroyTree();
    // Copied because the event below fires after the scene is destroyed.
    std::string name = scene->_name;
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == _scenes.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    // The active scene is replaced before the old one is destroyed, so _active doesn't dangle
    // during destruction. The first remaining scene takes over, or null if none is left.
    if (_active == scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    owned.reset();
    OnSceneUnloaded.Invoke(name);
}

void SceneManager::UnloadAll() {
    while (!_scenes.empty()) Unload(_scenes.back().get());
    if (_keepScene) {
        for (auto* root : _keepScene->GetRootGameObjects()) root->NotifyDestroyTree();
        // Only the contents go; the keep scene itself stays usable.
        _keepScene->_roots.clear();
    }
    // Queued requests are dropped, and their operations are not marked done here.
    _requests.clear();
}

}  // namespace engine
