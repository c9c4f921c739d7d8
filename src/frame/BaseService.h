// The start contract of every app service: Init receives the app configuration and a
// completion callback, and the service reports InitComplete(success) when it is ready. The
// Preloader starts the services one after another from these callbacks, so a service that
// completes inside its own Init starts the next one before returning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace morvik {

// The app configuration handed to every service.
struct AppData {
    std::vector<std::string> ScenesMobile;
};

class BaseService : public engine::Component {
    ENGINE_ABSTRACT_COMPONENT(BaseService)

    using CompleteCallback = engine::Action<BaseService*, bool>;

    virtual void Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete);

    // The service's name: the name of the object that carries it.
    std::string ServiceName() const;

    bool _immediateComplete = false;

protected:
    void InitComplete(bool success);

    std::shared_ptr<const AppData> _appData;
    CompleteCallback _callbackComplete;
};

// Sets the frame-rate target and creates the frame driver; must precede the services that
// schedule delayed calls in their Init.
class AppStartService : public BaseService {
    ENGINE_COMPONENT(AppStartService)
    void Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete) override;
};

}  // namespace morvik
