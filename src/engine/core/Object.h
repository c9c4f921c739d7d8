// Base of everything that lives in a scene (objects and components) and the weak handles that
// refer to them. A handle is a small value {slot, generation}; once its target is destroyed the
// slot's generation moves on and the handle reads as empty, so nothing ever dangles. Ownership is
// the scene tree; every other reference is a handle. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

struct HandleId {
    uint32_t slot = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    uint32_t registry = 0;  // the serial of the registry that made it; 0 is none
    bool operator==(const HandleId&) const = default;
};

// The table behind every handle, one per engine (and one for the detached state, when no engine
// exists). Slots are reused with a new generation. A handle resolves only in the registry that
// made it and only while that registry is the current one, so a handle kept from an earlier
// engine reads as empty under a later one, even where the slot and generation match.
class ObjectRegistry {
public:
    ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    HandleId Register(Object* object);
    void Unregister(HandleId id);
    Object* Resolve(HandleId id) const {
        if (id.registry != _serial || id.slot == 0 || id.slot >= _slots.size()) return nullptr;
        const auto& s = _slots[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }

    // The current engine's registry, or the detached one when no engine exists.
    static ObjectRegistry& Current() { return g_current ? *g_current : Detached(); }
    // Makes `registry` current (the engine does, while it is the current engine); returns the
    // one it replaces.
    static ObjectRegistry* MakeCurrent(ObjectRegistry* registry);

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static ObjectRegistry& Detached();
    static inline ObjectRegistry* g_current = nullptr;

    uint32_t _serial;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
};

// While an object tree is being copied, every handle copied is remembered so that handles pointing
// into the original tree can be moved to the copy once all of the copy exists.
class CopyContext;
void TrackCopiedHandle(HandleId* id);

}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    detail::HandleId Id() const { return _id; }
    // Unique per object for the whole run, for logs and ordering.
    uint64_t InstanceId() const { return _instanceId; }

protected:
    std::string _name;

private:
    // The registry the object is entered in, so it leaves that one even when it is destroyed
    // while another engine is current.
    detail::ObjectRegistry* _registry;
    detail::HandleId _id;
    uint64_t _instanceId;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {
        if (target) _id = static_cast<const Object*>(target)->Id();
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : _id(other.RawId()) {
        if (!other.Get()) _id = {};
        detail::TrackCopiedHandle(&_id);
    }
    Handle(const Handle& other) : _id(other._id) { detail::TrackCopiedHandle(&_id); }
    Handle& operator=(const Handle& other) = default;

    T* Get() const {
        Object* o = detail::ObjectRegistry::Current().Resolve(_id);
        if constexpr (std::is_same_v<T, Object>) {
            return o;
        } else {
            return static_cast<T*>(o);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _id = {}; }

    detail::HandleId RawId() const { return _id; }

private:
    detail::HandleId _id;
};

}  // namespace engine
