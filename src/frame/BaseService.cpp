/*
 * Stores the configuration and callback given to Init, then reports completion through
 * InitComplete, which hands the service and its result to that callback at most once per Init.
 */
#include "frame/BaseService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/Updater.h"

namespace morvik {

std::string BaseService::ServiceName() const { return Owner() ? Owner()->Name() : std::string(); }

void BaseService::Init(std::shared_ptr<const AppData> appData, CompleteCallback callbackComplete) {
    engine::Log::Info("Start init service: " + ServiceName());
    _appData = std::move(appData);
    _callbackComplete = std::move(callbackComplete);
    if (_immediateComplete) InitComplete(true);
}

void BaseService::InitComplete(bool success) {
    engine::Log::InfoFormat("End init service: {0}   success = {1}", ServiceName(), success);
    // Cleared before the call: the callback starts the next service, which may run long.
    CompleteCallback callback = std::move(_callbackComplete);
    // A moved-from callback has no guaranteed state, so it is emptied explicitly; a second
    // InitComplete then logs but calls nothing.
    _callbackComplete = {};
    if (callback) callback(this, success);
}

void AppStartService::Init(std::shared_ptr<const AppData> appData,
                           CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    engine::Time::SetTargetFrameRate(60);
    Owner()->AddComponent<Updater>();
    // Comes last because the callback can start the next service at once, and that service may
    // already need the Updater.
    InitComplete(true);
}

}  // namespace morvik
