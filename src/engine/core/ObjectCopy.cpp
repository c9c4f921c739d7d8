/*
 * Keeps open copy contexts as a stack linked through one global pointer and, as each closes,
 * rewrites the handles it collected.
 */
#include "engine/core/ObjectCopy.h"

namespace engine::detail {

namespace {
CopyContext* g_active = nullptr;
}

void TrackCopiedHandle(HandleId* id) {
    if (g_active) CopyContext::NoteHandle(id);
}

CopyContext::CopyContext() : _outer(g_active) { g_active = this; }

CopyContext::~CopyContext() { Finish(); }

void CopyContext::Finish() {
    if (_finished) return;
    _finished = true;
    // Unlinked first, so later notes reach the enclosing context; the stored addresses must still
    // be valid here.
    g_active = _outer;
    for (HandleId* handle : _handles) {
        auto it = _map.find(*handle);
        if (it != _map.end()) *handle = it->second;
    }
}

void CopyContext::NoteCopied(HandleId original, HandleId copy) {
    if (g_active) g_active->_map[original] = copy;
}

void CopyContext::NoteHandle(HandleId* handle) {
    if (g_active && handle->slot != 0) g_active->_handles.push_back(handle);
}

}  // namespace engine::detail
