// Marks the object that carries it to survive scene changes, from the moment it is created.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace morvik::framework {

class KeepAcrossScenes : public engine::Component {
    ENGINE_COMPONENT(KeepAcrossScenes)
    void Awake() override { Owner()->DontDestroyOnLoad(); }
};

}  // namespace morvik::framework
