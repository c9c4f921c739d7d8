// Framework scene changes: the small "Loader" scene is added over the current one, fades the
// screen to its colour, unloads every other scene, loads the target in the background, makes it
// active, hands it the start data, fades back in and removes itself. Only objects marked to
// survive scene changes outlive a change. One request is pending at a time; a new one replaces
// the stored names and data.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "frame/ParamTable.h"

namespace morvik {

class SceneLoader : public engine::Component {
    ENGINE_COMPONENT(SceneLoader)

    static constexpr const char* SCENE_LOADER_NAME = "Loader";

    static void LoadScene(int indexScene, ParamTablePtr data);
    static void LoadScene(const std::string& loadScene, ParamTablePtr data);
    static void LoadScenes(const std::string& loadScene1, const std::string& loadScene2,
                           ParamTablePtr data);

    engine::Handle<engine::Image> _fadeCanvasGroup;
    float _waitOnLoadEnd = 0.2f;
    float _fadeDuration = 0.2f;
    engine::ThreadPriority _loadThreadPriority = engine::ThreadPriority::Low;

    // The pending request belongs to the current engine (engine/core/EngineState.h).
    static engine::PerEngine<engine::Color> FadeColor;
    static engine::PerEngine<std::string> sceneToLoad1;
    static engine::PerEngine<std::string> sceneToLoad2;

    void Start() override;

    // The start data waiting for the target scene; for tests.
    static const ParamTablePtr& PendingData() { return _data.Value(); }

private:
    engine::Routine LoadRoutine(std::string sceneName);
    engine::Routine Fade(float to);
    void DeliverData(engine::Scene* scene);

    static engine::PerEngine<ParamTablePtr> _data;
    std::shared_ptr<engine::AsyncOperation> operation;
};

}  // namespace morvik
