/*
 * Maps a type to one object per engine and fills a component's marked fields from that map. Bind
 * stores the object and then notifies listeners; BindFields asks the target for its field list and
 * looks up each entry, so services must be bound before the components that need them.
 */
#include "frame/InjectService.h"

#include "engine/core/Component.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace morvik {

namespace {
// The current engine's registry (EngineState.h).
struct Registry {
    // Handles do not own the objects: a destroyed service keeps its entry, but Find returns
    // nullptr for it.
    std::unordered_map<std::type_index, engine::Handle<engine::Object>> objects;
    engine::CallbackList<> onBindAction;
};

Registry& Current() {
    return engine::EngineState::Current().Get<Registry>();
}
}  // namespace

engine::CallbackList<>& InjectService::OnBindAction() {
    return Current().onBindAction;
}

void InjectService::Bind(std::type_index type, engine::Object* object) {
    // Binding a type again replaces the earlier object. The entry is stored before the callbacks
    // run, so a listener can already find it.
    Current().objects.insert_or_assign(type, engine::Handle<engine::Object>(object));
    OnBindAction().Invoke();
}

engine::Object* InjectService::Find(std::type_index type) {
    auto& map = Current().objects;
    auto it = map.find(type);
    return it == map.end() ? nullptr : it->second.Get();
}

namespace {
// A component's text form in log lines: "ObjectName (TypeName)".
std::string Describe(IInjectFields* target) {
    // IInjectFields is not derived from Component, so only a run-time cast can reach the component
    // side of the target.
    if (auto* component = dynamic_cast<engine::Component*>(target)) {
        std::string owner = component->Owner() ? component->Owner()->Name() : std::string("?");
        return owner + " (" + std::string(component->TypeName()) + ")";
    }
    return "object";
}
}  // namespace

void InjectService::BindFields(IInjectFields* target) {
    if (!target) return;
    InjectFieldList fields;
    target->ListInjectFields(fields);
    for (auto& entry : fields.Entries()) {
        if (engine::Object* found = Find(entry.type)) {
            entry.assign(found);
        } else {
            engine::Log::ErrorFormat("Fail bind fields for component = {0} in field = {1}",
                                     Describe(target), entry.typeName);
        }
    }
}

}  // namespace morvik
