// Lookups the mini-games make at their first frame, the way their scenes were designed to be
// searched: by tag, and by name or name path among the active objects of every loaded scene
// (the keep-alive scene included). Objects waiting for their end-of-frame destroy are skipped.
#pragma once

#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace minigames {

// The first active object carrying `tag`; nullptr when there is none.
engine::GameObject* FindWithTag(std::string_view tag);
// Every active object carrying `tag`, scenes in load order, each depth first.
std::vector<engine::GameObject*> FindAllWithTag(std::string_view tag);
// The first active object whose trailing names match `path` ("TimerIcon" or "TimerIcon/Bar"),
// at any depth of any loaded scene; nullptr when there is none.
engine::GameObject* FindByName(std::string_view path);
// The audio source on the object tagged `tag`; nullptr when the tag is empty, no object carries
// it or that object has no audio source.
engine::AudioSource* AudioSourceWithTag(std::string_view tag);

}  // namespace minigames
