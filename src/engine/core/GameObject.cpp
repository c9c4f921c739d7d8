/*
 * Keeps the object tree and passes hooks to components as objects are created, moved, switched on
 * or off and destroyed. A parent owns its children and a scene holds its roots, so a move takes
 * the owning pointer from one holder and gives it to the next. SetActive and SetParent compare
 * activity before and after, and notify the subtree only on a change. Components wake at once or,
 * while an AwakeScope is open, wait in one shared list. Destroy marks and queues; DestroyImmediate
 * gives the notices and then deletes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCopy.h"
#include "engine/core/Scene.h"

namespace engine {

// ---- Awake deferral ----

namespace detail {
namespace {
int g_awakeScopeDepth = 0;
// Holds handles, so a component destroyed while it waits reads as null when the list is drained.
std::vector<Handle<Component>>& DeferredAwakes() {
    static std::vector<Handle<Component>> list;
    return list;
}
}  // namespace

bool AwakeDeferred() { return g_awakeScopeDepth > 0; }
void DeferAwake(Component* component) { DeferredAwakes().emplace_back(component); }
}  // namespace detail

AwakeScope::AwakeScope() { ++detail::g_awakeScopeDepth; }

AwakeScope::~AwakeScope() {
    // Nested scopes leave the work to the outermost one. A scope opened by a hook during the drain
    // works through and clears this same list, which is why the loop reads the size again on each
    // turn.
    if (--detail::g_awakeScopeDepth > 0) return;
    // Awake may create objects that queue further components; take them in order.
    auto& list = detail::DeferredAwakes();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        // A component whose object is inactive is dropped from the list; ActivationChanged wakes
        // it when the object becomes active.
        if (!c || !c->Owner() || !c->Owner()->ActiveInHierarchy()) continue;
        GameObject::WakeComponent(c);
    }
    list.clear();
}

// ---- creation ----

GameObject::GameObject(std::string name) { _name = std::move(name); }

// Takes over this object's own settings; components and children are added by CopyTree, and the
// copy gets its place in a tree or scene from Copy.
GameObject::GameObject(const GameObject& other)
    : Object(other), _tag(other._tag), _activeSelf(other._activeSelf) {
    _rect.CopySettingsFrom(other._rect);
}

GameObject::~GameObject() {
    // Children first, then components; notifications were given by whoever destroyed us.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    // Taken before ownership moves to the parent or scene; the caller gets a plain pointer and
    // must not delete it.
    GameObject* raw = object.get();
    if (parent) {
        parent->AttachChild(std::move(object));
    } else {
        Scene* scene = Engine::Current().Scenes().TargetSceneForNewObjects();
        assert(scene && "no scene to create an object in");
        scene->AdoptRoot(std::move(object));
    }
    return raw;
}

GameObject* GameObject::CreateRoot(Scene& scene, std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    scene.AdoptRoot(std::move(object));
    return raw;
}

void GameObject::WakeComponent(Component* c) {
    c->NotifyAwake();
    // Awake may switch its own object off, so activity is tested again before the enable notice.
    // ActivationChanged also comes here for components already awake, so NotifyAwake has to accept
    // repeated calls.
    if (c->Owner() && c->Owner()->ActiveInHierarchy()) c->NotifyEnable();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool awakeNow) {
    // Set before any hook runs, so Awake can already use Owner(). On an inactive object nothing is
    // notified here; that waits for ActivationChanged.
    component->_owner = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    if (awakeNow && ActiveInHierarchy()) {
        if (detail::AwakeDeferred()) {
            detail::DeferAwake(raw);
        } else {
            WakeComponent(raw);
        }
    }
    return raw;
}

// ---- hierarchy ----

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

void GameObject::AttachChild(std::unique_ptr<GameObject> child) {
    child->_parent = this;
    // Just the root of a tree carries the scene; GetScene climbs there to read it.
    child->_scene = nullptr;
    _children.push_back(std::move(child));
}

// Hands the owning pointer to the caller, so dropping the result deletes the object with its
// subtree. Returns null when neither a parent nor a scene holds it. No hooks run here; callers
// deal with any change of activity.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        // Moved out first, since erasing a filled slot would delete this object.
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        return self;
    }
    if (_scene) {
        Scene* scene = _scene;
        _scene = nullptr;
        return scene->ReleaseRoot(this);
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent && (parent || _scene)) {
        SetAsLastSibling();
        return;
    }
    // Refused because the object would end up owning its own ancestor, cut off from any scene.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::ErrorFormat("Cannot make '{0}' a child of its own descendant '{1}'", _name,
                         parent->Name());
        return;
    }
    // Activity, world position and scene are read before Detach, which cuts the parent links they
    // depend on. A null parent makes the object a root of the scene it is in now.
    bool wasActive = ActiveInHierarchy();
    Vec3 world = _rect.Position();
    Scene* scene = GetScene();
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        parent->AttachChild(std::move(self));
    } else if (scene) {
        scene->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) _rect.SetPosition(world);
    bool isActive = ActiveInHierarchy();
    if (wasActive != isActive) ActivationChanged(isActive);
}

int GameObject::SiblingIndex() const {
    if (_parent) {
        auto& s = _parent->_children;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == this) return static_cast<int>(i);
    } else if (_scene) {
        return _scene->RootIndex(this);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (_parent) {
        auto& s = _parent->_children;
        int current = SiblingIndex();
        // The index counts places after the move: in A, B, C, D, moving A to 2 gives B, C, A, D.
        // Values out of range go to the nearest end.
        index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
        if (index == current) return;
        auto self = std::move(s[current]);
        s.erase(s.begin() + current);
        s.insert(s.begin() + index, std::move(self));
    } else if (_scene) {
        Scene* scene = _scene;
        auto self = scene->ReleaseRoot(this);
        _scene = scene;
        scene->AdoptRoot(std::move(self), index);
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    // Goes down one level of direct children per path part, and finds inactive children too. The
    // first child with a matching name is taken without trying its namesakes if the rest of the
    // path then fails. An empty path returns this object.
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : current->_children) {
            if (child->_name == part && !child->_destroyPending) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = _parent; p; p = p->_parent)
        if (p == ancestor) return true;
    return false;
}

// ---- activity ----

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    bool isActive = ActiveInHierarchy();
    // Under an inactive ancestor the flag changes but activity does not, so no hooks run until
    // that ancestor is switched on.
    if (wasActive != isActive) ActivationChanged(isActive);
}

void GameObject::ActivationChanged(bool nowActive) {
    // Components of this object first, then the children that are active themselves. A hook may
    // flip activity again; each step re-checks the state it acts on.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (nowActive) {
            // A hook has switched the object off again, and that nested call has already sent the
            // disable notices down the tree, so the rest of this pass must not wake anything.
            if (!ActiveInHierarchy()) return;
            if (detail::AwakeDeferred() && !c->Life().awoken) {
                detail::DeferAwake(c);
            } else {
                WakeComponent(c);
            }
        } else {
            c->NotifyDisable();
            // Routines end here rather than pause; switching the object on again does not bring
            // them back.
            c->StopAllRoutines();
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        GameObject* child = _children[i].get();
        // A child whose own flag is off was inactive before and stays so, and its subtree with it.
        if (child->_activeSelf) child->ActivationChanged(nowActive);
    }
}

// ---- messages ----

void GameObject::SendMessage(std::string_view name, const std::any& argument) {
    // Reaches this object's components even while it is inactive, unlike BroadcastMessage, which
    // skips inactive subtrees and stays silent when nothing answers.
    bool received = false;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->Life().destroyed && c->ReceiveMessage(name, argument)) received = true;
    }
    if (!received) Log::ErrorFormat("SendMessage {0} has no receiver!", name);
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& argument) {
    if (!ActiveInHierarchy()) return;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->Life().destroyed) c->ReceiveMessage(name, argument);
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->BroadcastMessage(name, argument);
}

// ---- copies ----

std::unique_ptr<GameObject> GameObject::CopyTree() const {
    std::unique_ptr<GameObject> copy(new GameObject(*this));
    for (auto& c : _components) {
        if (c->Life().destroyed) continue;
        auto clone = c->CloneComponent();
        // Set directly instead of through AttachComponent, so no hook runs while the tree is half
        // built.
        clone->_owner = copy.get();
        copy->_components.push_back(std::move(clone));
    }
    for (auto& child : _children) {
        if (child->_destroyPending) continue;
        copy->AttachChild(child->CopyTree());
    }
    return copy;
}

GameObject* GameObject::Copy(GameObject* parent) const {
    // Declared first so that it closes last: the copied components wake on return, when the tree
    // is complete, the copy context is finished and the object has its place in the scene.
    AwakeScope awakeAfterCopy;
    std::unique_ptr<GameObject> tree;
    {
        detail::CopyContext context;
        tree = CopyTree();
        context.Finish();
    }
    GameObject* raw = tree.get();
    if (parent) {
        parent->AttachChild(std::move(tree));
    } else {
        Engine::Current().Scenes().TargetSceneForNewObjects()->AdoptRoot(std::move(tree));
    }
    // Queues the components by hand, since CopyTree bypassed AttachComponent. If the new parent is
    // inactive, the closing scope skips them.
    raw->Walk(
        [](GameObject& go) {
            for (auto& c : go._components) detail::DeferAwake(c.get());
        },
        false);
    return raw;
}

void GameObject::DontDestroyOnLoad() {
    // The whole tree moves, because a child cannot be held by a different scene than its root.
    GameObject* root = this;
    while (root->_parent) root = root->_parent;
    Scene& keep = Engine::Current().Scenes().KeepScene();
    if (root->_scene == &keep) return;
    auto self = root->Detach();
    if (self) keep.AdoptRoot(std::move(self));
}

// ---- destruction ----

void GameObject::Destroy(Object* target) {
    if (!target) return;
    // The mark hides the object from lookups and copies at once, although it lives until the
    // end-of-frame destroys. A component gets no such mark here.
    if (auto* go = dynamic_cast<GameObject*>(target)) go->_destroyPending = true;
    Engine::Current().QueueDestroy(target);
}

void GameObject::NotifyDestroyTree() {
    Walk([](GameObject& go) {
        for (size_t i = 0; i < go._components.size(); ++i) go._components[i]->NotifyDestroy();
    });
}

void GameObject::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        go->_destroyPending = true;
        // Notices go out before anything is detached or deleted, so OnDestroy still finds the tree
        // in place.
        go->NotifyDestroyTree();
        auto owned = go->Detach();  // deleted here
        return;
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        c->NotifyDestroy();
        if (GameObject* owner = c->Owner()) owner->RemoveComponent(c);
    }
}

void GameObject::RemoveComponent(Component* component) {
    // Erasing deletes the component, so the pointer passed in is dead afterwards.
    std::erase_if(_components, [component](const auto& c) { return c.get() == component; });
}

}  // namespace engine
