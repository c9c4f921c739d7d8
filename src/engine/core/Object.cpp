#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/ObjectCopy.h"

namespace engine {
namespace detail {

ObjectRegistry::ObjectRegistry() : _slots(1) {  // slot 0 stays empty: a default handle is empty
    static uint32_t lastSerial = 0;
    _serial = ++lastSerial;
    if (_serial == 0) _serial = ++lastSerial;  // 0 marks "no registry"
}

ObjectRegistry& ObjectRegistry::Detached() {
    // Never destroyed: objects held by static storage may leave it at exit.
    static ObjectRegistry* detached = new ObjectRegistry;
    return *detached;
}

ObjectRegistry* ObjectRegistry::MakeCurrent(ObjectRegistry* registry) {
    ObjectRegistry* before = g_current;
    g_current = registry;
    return before;
}

HandleId ObjectRegistry::Register(Object* object) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].object = object;
    return {index, _slots[index].generation, _serial};
}

void ObjectRegistry::Unregister(HandleId id) {
    if (id.registry != _serial || id.slot == 0 || id.slot >= _slots.size()) return;
    auto& s = _slots[id.slot];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // Generation 0 is skipped on wrap-around so that a default id never matches a slot.
    if (++s.generation == 0) s.generation = 1;
    _free.push_back(id.slot);
}

}  // namespace detail

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object()
    : _registry(&detail::ObjectRegistry::Current()),
      _id(_registry->Register(this)),
      _instanceId(NextInstanceId()) {}

Object::Object(const Object& other)
    : _name(other._name),
      _registry(&detail::ObjectRegistry::Current()),
      _id(_registry->Register(this)),
      _instanceId(NextInstanceId()) {
    detail::CopyContext::NoteCopied(other._id, _id);
}

Object::~Object() {
    _registry->Unregister(_id);
}

}  // namespace engine
