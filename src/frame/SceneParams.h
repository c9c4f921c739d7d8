// Receives a scene's start data: the loader raises OnSetData on every active SceneParams of the
// new scene, once, with the same table.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "frame/ParamTable.h"

namespace morvik {

class SceneParams : public engine::Component {
    ENGINE_COMPONENT(SceneParams)
    engine::CallbackList<ParamTablePtr> OnSetData;
    void SetData(ParamTablePtr data) { OnSetData.Invoke(std::move(data)); }
};

}  // namespace morvik
