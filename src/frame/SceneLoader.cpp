#include "frame/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/anim/Tween.h"
#include "frame/SceneParams.h"
#include "frame/StringExtensions.h"

namespace morvik {

engine::PerEngine<engine::Color> SceneLoader::FadeColor{engine::Color{0, 0, 0, 1}};
engine::PerEngine<std::string> SceneLoader::sceneToLoad1;
engine::PerEngine<std::string> SceneLoader::sceneToLoad2;
engine::PerEngine<ParamTablePtr> SceneLoader::_data;

void SceneLoader::LoadScene(int indexScene, ParamTablePtr data) {
    LoadScene(StringExtensions::GetSceneName(indexScene), std::move(data));
}

void SceneLoader::LoadScene(const std::string& loadScene, ParamTablePtr data) {
    LoadScenes(loadScene, std::string(), std::move(data));
}

void SceneLoader::LoadScenes(const std::string& loadScene1, const std::string& loadScene2,
                             ParamTablePtr data) {
    auto& scenes = engine::Engine::Current().Scenes();
    scenes.backgroundLoadingPriority = engine::ThreadPriority::High;
    _data = std::move(data);
    sceneToLoad1 = loadScene1;
    sceneToLoad2 = loadScene2;
    scenes.LoadScene(SCENE_LOADER_NAME, engine::LoadSceneMode::Additive);
}

void SceneLoader::Start() {
    if (auto* fade = _fadeCanvasGroup.Get()) {
        fade->color = FadeColor;
        fade->color.a = 0;
    }
    StartRoutine(LoadRoutine(sceneToLoad1.Value()));
}

engine::Routine SceneLoader::Fade(float to) {
    // Real time, so a paused game (time scale 0) still changes scenes.
    engine::Image* fade = _fadeCanvasGroup.Get();
    if (!fade) co_return;
    engine::Handle<engine::Image> image(fade);
    engine::TweenHandle tween =
        engine::Tween::To([image] { return image->color.a; },
                          [image](float alpha) { image->color.a = alpha; }, to, _fadeDuration,
                          fade)
            .SetUpdate(true);
    // A named wait, never a temporary: GCC 12 copies a temporary in a co_await operand bit for
    // bit and destroys both, so a predicate kept on the heap (this one is, on 32-bit ARM) would
    // be freed twice.
    engine::WaitUntil tweenEnded{[tween] { return !tween.IsActive(); }};
    co_await std::move(tweenEnded);
}

engine::Routine SceneLoader::LoadRoutine(std::string sceneName) {
    auto& scenes = engine::Engine::Current().Scenes();
    co_await engine::NextFrame{};

    co_await Fade(1);
    co_await engine::WaitSeconds{_fadeDuration};

    std::vector<std::string> others;
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        if (scene->Name() != SCENE_LOADER_NAME) others.push_back(scene->Name());
    }
    for (auto& name : others) scenes.UnloadSceneAsync(name);

    double started = engine::Time::RealtimeSinceStartup();
    scenes.backgroundLoadingPriority = _loadThreadPriority;
    operation = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!sceneToLoad2->empty())
        scenes.LoadScene(sceneToLoad2.Value(), engine::LoadSceneMode::Additive);
    if (!operation) {
        // An unknown scene was already reported by the scene manager; uncover the screen so the
        // player is not left in front of a black fade.
        co_await Fade(0);
        scenes.UnloadSceneAsync(SCENE_LOADER_NAME);
        co_return;
    }
    while (!operation->IsDone()) co_await engine::NextFrame{};

    engine::Log::InfoFormat("time to load scene '{0}' = {1}", sceneName,
                            static_cast<float>(engine::Time::RealtimeSinceStartup() - started));
    engine::Scene* loaded = scenes.GetSceneByName(sceneName);
    scenes.SetActiveScene(loaded);
    DeliverData(loaded);
    co_await engine::WaitSeconds{_waitOnLoadEnd};

    co_await Fade(0);
    co_await engine::WaitSeconds{_fadeDuration};
    scenes.UnloadSceneAsync(SCENE_LOADER_NAME);
}

void SceneLoader::DeliverData(engine::Scene* scene) {
    ParamTablePtr data = _data.Value();
    if (!data || !scene) return;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        for (SceneParams* params : root->GetComponentsInChildren<SceneParams>(false)) {
            if (params->IsActiveAndEnabled()) params->SetData(data);
        }
    }
    _data->reset();
}

}  // namespace morvik
