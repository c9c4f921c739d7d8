// Looking objects up across every loaded scene (the keep-alive scene included), the way game
// code asks for "the object named ScoreText" or "the object tagged Sound" without holding a
// reference. Only active objects are found. A name without a slash matches an object of that
// name anywhere in a tree; "A/B" matches an object B whose parent is named A, at any depth.
// Scenes are searched in load order, each depth first, so the first match is stable.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The first active object matching the name or path; nullptr when there is none.
GameObject* FindActiveObject(std::string_view namePath);
// The first active object with the tag; nullptr for an empty tag or when none carries it.
GameObject* FindWithTag(std::string_view tag);
// Every active object with the tag, in search order.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
