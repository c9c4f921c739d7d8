// Starting app services inside a fuzz target the way the preloader does: on an object of their
// own, over an app folder that the target fills with the input first. The engine, and with it
// the injection registry, is fresh for every input, so one input's services never meet the next's.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/AppFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/BaseService.h"
#include "support/FuzzSupport.h"

namespace fuzz {

class ServiceWorld {
public:
    ServiceWorld() { engine::AppFiles::SetPersistentDataPath(ScratchFolder::Path().string()); }

    // The app file's path; its folder exists.
    static std::string AppFile(std::string_view name) {
        std::string path = engine::AppFiles::FilePath(name);
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        return path;
    }

    // A service on its own object, its designer fields set by `configure`, after its Init; the
    // service must report success.
    template <typename T, typename Configure>
    T* Start(Configure&& configure) {
        engine::GameObject* object = engine::GameObject::Create("Service");
        T* service = object->AddConfigured<T>(std::forward<Configure>(configure));
        std::optional<bool> result;
        service->Init(std::make_shared<morvik::AppData>(),
                      [&result](morvik::BaseService*, bool success) { result = success; });
        FUZZ_CHECK(result == true);
        return service;
    }
    template <typename T>
    T* Start() {
        return Start<T>([](T&) {});
    }

private:
    engine::Engine _engine;
};

}  // namespace fuzz
