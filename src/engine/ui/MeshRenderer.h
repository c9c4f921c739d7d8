// The renderer of a 3-D mesh, kept as scene data: an on/off switch (the component's enabled flag)
// and its materials' colours. The UI renderer draws no meshes; components that hide meshes or
// recolour their materials work on this data all the same.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Material {
    Color color = Color::White();
};

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
    // Shared with whoever else holds them, as materials are.
    std::vector<std::shared_ptr<Material>> materials;

    // The first material, or nullptr.
    Material* FirstMaterial() const {
        return materials.empty() ? nullptr : materials.front().get();
    }
};

}  // namespace engine
