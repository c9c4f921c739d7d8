// Scene objects: a name, a tag, an active flag, a UI rectangle, children and components. A scene
// owns its root objects and every object owns its children and components; all other references
// are handles. Destroy is deferred to the end of the frame; deactivating an object disables its
// components (OnDisable) and ends the routines running on them.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new object under `parent`, or a root of the scene being built (else the active scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* CreateRoot(Scene& scene, std::string name);
    ~GameObject() override;

    RectTransform& Rect() { return _rect; }
    const RectTransform& Rect() const { return _rect; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    Scene* GetScene() const;
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    // Moves this object under `parent` (nullptr: a root of its scene), last among siblings.
    // With `worldPositionStays` its world position is kept, else its local settings.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by relative path "A/B/C"; nullptr when there is none.
    GameObject* Find(std::string_view path) const;
    // The path from the scene root, "Root/Child/Leaf".
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Activity.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    // Adds a component and lets `configure` set its designer fields before Awake runs.
    template <typename T, typename Configure>
        requires std::is_invocable_v<Configure, T&>
    T* AddConfigured(Configure&& configure);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Calls `name` on every component of this object that answers to it; an error line when
    // none does.
    void SendMessage(std::string_view name, const std::any& argument = {});
    // The same on this object and every descendant, without the error line.
    void BroadcastMessage(std::string_view name, const std::any& argument = {});

    // A copy of this object with its children and components, under `parent` (nullptr: a root
    // of the active scene). Handles inside the copied tree point into the copy.
    GameObject* Copy(GameObject* parent) const;

    // Marks this object to survive scene changes (it becomes a root of the keep-alive scene).
    void DontDestroyOnLoad();

    bool IsDestroyPending() const { return _destroyPending; }

    // Destroys an object or a component at the end of the frame.
    static void Destroy(Object* target);
    // Destroys at once; never from inside the object's own hooks or routines.
    static void DestroyImmediate(Object* target);

    // Walks this object and its descendants depth first, parents before children.
    template <typename F>
    void Walk(F&& visit, bool includeInactive = true);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;

    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // copies settings and components, not children

    Component* AttachComponent(std::unique_ptr<Component> component, bool awakeNow);
    std::unique_ptr<GameObject> Detach();
    void AttachChild(std::unique_ptr<GameObject> child);
    void ActivationChanged(bool nowActive);
    std::unique_ptr<GameObject> CopyTree() const;
    // OnDisable and OnDestroy for every component of this object and its descendants.
    void NotifyDestroyTree();
    void RemoveComponent(Component* component);
    static void WakeComponent(Component* component);
    friend class AwakeScope;

    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroyPending = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    RectTransform _rect{this};
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// While one is alive, Awake and OnEnable of new components wait until the outermost scope ends,
// so that builders can set designer fields first. Scene builds and copies open one.
class AwakeScope {
public:
    AwakeScope();
    ~AwakeScope();
    AwakeScope(const AwakeScope&) = delete;
    AwakeScope& operator=(const AwakeScope&) = delete;
};

// ---- templates ----

namespace detail {
// True while a build scope holds back Awake and OnEnable of new components.
bool AwakeDeferred();
void DeferAwake(Component* component);
}  // namespace detail

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T*>(
        AttachComponent(std::make_unique<T>(std::forward<Args>(args)...), true));
}

template <typename T, typename Configure>
    requires std::is_invocable_v<Configure, T&>
T* GameObject::AddConfigured(Configure&& configure) {
    auto component = std::make_unique<T>();
    static_cast<Component*>(component.get())->_owner = this;
    configure(*component);
    return static_cast<T*>(AttachComponent(std::move(component), true));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->Life().destroyed) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->Life().destroyed) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->Walk(
        [&out](GameObject& go) {
            for (auto* t : go.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->_parent)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <typename F>
void GameObject::Walk(F&& visit, bool includeInactive) {
    if (!includeInactive && !_activeSelf) return;
    visit(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(visit, includeInactive);
}

}  // namespace engine
