// Scenes and the scene manager. Scene content is code: the build list maps an index and a name
// to a builder function that fills a new scene. A scene loads as the single scene (every other
// scene except the keep-alive one is unloaded) or additively; a background load finishes on a
// later frame and reports through its operation; unloads are deferred to the end of the frame.
// Loading and unloading never happen in the middle of a frame's component pass.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    GameObject* CreateRoot(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t RootCount() const { return _roots.size(); }
    // A root or a descendant by path "Root/Child"; nullptr when there is none.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    void AdoptRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    int RootIndex(const GameObject* root) const;

    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    bool _unloadPending = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

enum class LoadSceneMode { Single, Additive };
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// A background scene load or unload; done on a later frame.
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : 0.0f; }
    ThreadPriority priority = ThreadPriority::Normal;
    CallbackList<AsyncOperation*> OnCompleted;

private:
    friend class SceneManager;
    bool _done = false;
};

struct SceneBuildEntry {
    std::string path;  // "Scenes/Name.scene": the name is what lies between the last / and .
    std::function<void(Scene&)> build;
};

class SceneManager {
public:
    static constexpr const char* KEEP_SCENE_NAME = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void SetBuildList(std::vector<SceneBuildEntry> entries);
    int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
    // The path of the build entry, or an empty text for an index outside the list.
    std::string ScenePathByBuildIndex(int index) const;
    int BuildIndexByName(std::string_view name) const;
    static std::string NameFromPath(std::string_view path);

    // Requests a load at the end of this frame; an unknown name is an error line and no load.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a background load that is done at the end of the next frame; null when unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads at the end of this frame; null when no such scene is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene* GetSceneAt(int index) const;
    // Every loaded scene, then the keep-alive scene: the order of the frame's component pass.
    std::vector<Scene*> AllScenes() const;
    Scene& KeepScene() { return *_keepScene; }
    // The scene that new root objects go to: the one being built, else the active one.
    Scene* TargetSceneForNewObjects() const;

    ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;
    CallbackList<Scene*> OnSceneLoaded;
    CallbackList<std::string> OnSceneUnloaded;

    // Applies the requests that fell due; the engine calls it at the end of every frame.
    void ProcessRequests();
    // Builds a scene now, outside the frame; for start-up and tests.
    Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Removes every scene and the keep-alive scene's objects; the engine's shutdown.
    void UnloadAll();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        uint64_t dueFrame;
    };

    Scene* Build(const std::string& name, LoadSceneMode mode);
    void Unload(Scene* scene);

    std::vector<SceneBuildEntry> _buildList;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _keepScene;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
    std::vector<Request> _requests;
};

}  // namespace engine
