// The registry that hands services to the components of later scenes; one per engine
// (EngineState.h), so a new engine starts with nothing registered. A service
// registers itself under the exact type named at Bind; a component declares its needs as
// InjectField<Service> members, lists them in ListInjectFields (calling its base class's list
// first, so the walk covers the run-time class) and calls InjectService::BindFields(this).
// Lookup is by exact type: a field of a base class of a registered service stays empty.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace morvik {

// A field that BindFields fills from the registry. Reads as empty until bound, and again once
// the registered object is destroyed.
template <typename T>
class InjectField {
public:
    T* Get() const { return _target.Get(); }
    T* operator->() const { return _target.Get(); }
    explicit operator bool() const { return static_cast<bool>(_target); }
    void Set(T* target) { _target = engine::Handle<T>(target); }

private:
    engine::Handle<T> _target;
};

// What a class reports of its marked fields: each field's declared type and how to fill it.
class InjectFieldList {
public:
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::function<void(engine::Object*)> assign;
    };

    template <typename T>
    void Add(InjectField<T>& field) {
        _entries.push_back({std::type_index(typeid(T)), std::string(T::StaticTypeName()),
                            [&field](engine::Object* o) { field.Set(static_cast<T*>(o)); }});
    }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

// Implemented by every class with marked fields.
class IInjectFields {
public:
    virtual ~IInjectFields() = default;
    virtual void ListInjectFields(InjectFieldList& fields) = 0;
};

class InjectService {
public:
    // Registers `object` under the declared type T (not its run-time class).
    template <typename T>
    static void Bind(T* object) {
        Bind(std::type_index(typeid(T)), static_cast<engine::Object*>(object));
    }
    static void Bind(std::type_index type, engine::Object* object);

    // The object registered under exactly T, or nullptr.
    template <typename T>
    static T* Get() {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }

    // Fills every marked field of `target`; a missing type is an error line naming the
    // component and the field's type, and that field stays as it was.
    static void BindFields(IInjectFields* target);

    static engine::CallbackList<>& OnBindAction();

private:
    static engine::Object* Find(std::type_index type);
};

}  // namespace morvik
