#include "lobby/HandlingBack.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"

void HandlingBack::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && !engine::EventSystem::CancelTaken())
        engine::Engine::Current().RequestQuit();
}
