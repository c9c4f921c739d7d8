#include "lobby/HandlingBack.h"

#include "engine/Engine.h"
#include "engine/Input.h"

void HandlingBack::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) engine::Engine::Current().RequestQuit();
}
