// The lobby's back key: releasing the device's back key (Escape on a desktop) quits the app, the
// way a pupil leaves a phone game from its first screen.
#pragma once

#include "engine/core/Component.h"

class HandlingBack : public engine::Component {
    ENGINE_COMPONENT(HandlingBack)
    void Update() override;
};
