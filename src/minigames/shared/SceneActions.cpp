#include "minigames/shared/SceneActions.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneLookup.h"

namespace minigames {

engine::Handle<engine::GameObject> FindSoundSource(const std::string& tag) {
    return tag.empty() ? nullptr : engine::FindWithTag(tag);
}

void PlaySound(const engine::Handle<engine::GameObject>& source, const engine::AudioClipRef& clip) {
    engine::GameObject* holder = source.Get();
    auto* audio = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (clip && audio) audio->PlayOneShot(clip);
}

void Restart(const engine::Component& controller) {
    engine::Engine* current = engine::Engine::TryCurrent();
    engine::Scene* scene = controller.Owner()->GetScene();
    if (current && scene) current->Scenes().LoadScene(scene->Name());
}

void MainMenu(const std::string& mainMenuLevelName) {
    if (engine::Engine* current = engine::Engine::TryCurrent()) current->Scenes().LoadScene(mainMenuLevelName);
}

void AnswerInputAfterTheEnd(const engine::Component& controller, const std::string& confirmButton,
                            const std::string& pauseButton, const std::string& mainMenuLevelName) {
    if (engine::Input::GetButtonDown(confirmButton)) {
        Restart(controller);
    } else if (engine::Input::GetButtonDown(pauseButton)) {
        MainMenu(mainMenuLevelName);
    }
}

bool KeysMoved() {
    return engine::Input::GetAxisRaw("Horizontal") != 0 || engine::Input::GetAxisRaw("Vertical") != 0;
}

bool PointerUsed() {
    using engine::Input;
    return Input::GetAxisRaw("Mouse X") != 0 || Input::GetAxisRaw("Mouse Y") != 0 ||
           Input::GetMouseButtonDown(0) || Input::TouchCount() > 0;
}

void MoveCursor(engine::GameObject* cursor, const engine::EventSystem* eventSystem) {
    if (!cursor) return;
    if (KeysMoved()) cursor->SetActive(true);
    if (PointerUsed()) cursor->SetActive(false);
    engine::GameObject* selected = eventSystem ? eventSystem->CurrentSelectedGameObject() : nullptr;
    if (selected) cursor->Rect().SetPosition(selected->Rect().Position());
}

}  // namespace minigames
