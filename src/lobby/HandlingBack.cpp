/*
 * Polls for Escape's release and passes it on as a quit request.
 */
#include "lobby/HandlingBack.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

void HandlingBack::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) engine::Engine::Current().RequestQuit();
}
