// Marks the object that carries it to survive scene changes, from the moment it is created.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace morvik::framework {

class KeepAcrossScenes : public engine::Component {
    ENGINE_COMPONENT(KeepAcrossScenes)
    void Awake() override { Owner()->DontDestroyOnLoad(); }
};

}  // namespace morvik::framework
