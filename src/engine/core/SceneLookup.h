// Lookups a component makes at its first frame, the way scenes are designed to be searched: by
// tag, and by name or name path among the active objects of every loaded scene (the keep-alive
// scene included, scenes in load order, each depth first). Objects waiting for their end-of-frame
// destroy are skipped, and so is every inactive object with all it holds: components that find
// their elements by name rely on an inactive copy never being the one found.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The first active object carrying `tag`; nullptr when there is none.
GameObject* FindWithTag(std::string_view tag);
// Every active object carrying `tag`.
std::vector<GameObject*> FindAllWithTag(std::string_view tag);
// The first active object whose trailing names match `path` ("TimerIcon" or "TimerIcon/Bar"),
// at any depth; nullptr when there is none or `path` is empty.
GameObject* FindByName(std::string_view path);

}  // namespace engine
