// Small scene components designers drop onto elements: set an image's opacity, switch a mesh
// off, spin an element, keep one upright, and show an element only on some platforms. Each acts
// once at its first frame, except the spinner, which turns every frame in game time, and the
// upright keeper, which follows its parents every frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace morvik {

// Sets the opacity of the image on its element to `_alpha`, keeping the colour.
class AlphaImage : public engine::Component {
    ENGINE_COMPONENT(AlphaImage)
    float _alpha = 1;  // designer-set
    void Start() override;
};

// Switches off the mesh renderer on its element.
class HideMesh : public engine::Component {
    ENGINE_COMPONENT(HideMesh)
    void Start() override;
};

// Adds `_rotateSpeed` × the frame's game time to its element's rotation angles.
class RotateElement : public engine::Component {
    ENGINE_COMPONENT(RotateElement)
    engine::Vec3 _rotateSpeed{0, 0, 0};  // designer-set, degrees per second
    void Update() override;
};

// Keeps its element upright on screen whatever its parents turn to (a prize label on a wheel),
// by undoing their rotation after every frame's moves.
class KeepUpright : public engine::Component {
    ENGINE_COMPONENT(KeepUpright)
    void LateUpdate() override;
};

// Leaves its element active only on the listed platforms.
class SupportPlatformElement : public engine::Component {
    ENGINE_COMPONENT(SupportPlatformElement)
    std::vector<engine::RuntimePlatform> _supportedPlatforms;  // designer-set
    void Start() override;
};

}  // namespace morvik
