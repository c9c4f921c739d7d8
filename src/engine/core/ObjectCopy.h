// Copying an object tree: while a CopyContext is open, every object copied records the pair
// (original, copy) and every handle copied is remembered; closing the context moves each
// remembered handle that points into the original tree to the matching copy. References inside a
// copied tree therefore point into the copy, references to the outside stay as they were.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine::detail {

class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    // Moves the remembered handles; called by the destructor too.
    void Finish();

    static void NoteCopied(HandleId original, HandleId copy);
    static void NoteHandle(HandleId* handle);

private:
    struct IdHash {
        size_t operator()(HandleId id) const {
            return (static_cast<size_t>(id.slot) << 1) ^ id.generation ^
                   (static_cast<size_t>(id.registry) << 17);
        }
    };
    std::unordered_map<HandleId, HandleId, IdHash> _map;
    std::vector<HandleId*> _handles;
    CopyContext* _outer;
    bool _finished = false;
};

}  // namespace engine::detail
