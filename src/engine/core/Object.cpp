/*
 * Gives every Object a slot in a global table, through which handles find it, and an instance
 * number. Construction registers, destruction unregisters and raises the slot's generation, which
 * empties all handles to the old object at once.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cassert>

#include "engine/core/ObjectCopy.h"

namespace engine {
namespace detail {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so a default handle is empty
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

HandleId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        // The last freed slot is reused first: after {3, 1} is unregistered, the next object gets
        // {3, 2}, and old handles with {3, 1} resolve to null.
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(HandleId id) {
    auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return;
    auto& s = slots[id.slot];
    // Stops a second call with the same id from putting the slot on the free list twice, which
    // would give two objects one slot.
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // Generation 0 is skipped on wrap-around so that a default id never matches a slot.
    if (++s.generation == 0) s.generation = 1;
    FreeSlots().push_back(id.slot);
}

size_t ObjectRegistry::LiveCount() {
    size_t count = 0;
    for (auto& s : Slots())
        if (s.object) ++count;
    return count;
}

}  // namespace detail

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : _id(detail::ObjectRegistry::Register(this)), _instanceId(NextInstanceId()) {}

Object::Object(const Object& other)
    : _name(other._name),
      _id(detail::ObjectRegistry::Register(this)),
      _instanceId(NextInstanceId()) {
    // A copy has its own identity; the pair of ids lets handles into the original be moved to it.
    detail::CopyContext::NoteCopied(other._id, _id);
}

// Runs after the derived destructors, so the id still resolves during them.
Object::~Object() { detail::ObjectRegistry::Unregister(_id); }

}  // namespace engine
