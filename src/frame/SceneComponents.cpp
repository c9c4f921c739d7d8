/*
 * Applies each component's effect to its own element; where the image or mesh renderer is absent,
 * nothing happens.
 */
#include "frame/SceneComponents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"

namespace morvik {

void AlphaImage::Start() {
    if (auto* image = Owner()->GetComponent<engine::Image>()) image->color.a = _alpha;
}

void HideMesh::Start() {
    if (auto* mesh = Owner()->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

void RotateElement::Update() {
    Rect().localEulerAngles += _rotateSpeed * engine::Time::DeltaTime();
}

void SupportPlatformElement::Start() {
    const auto& list = _supportedPlatforms;
    // An empty list matches no platform, so the element is then switched off everywhere.
    const bool supported =
        std::find(list.begin(), list.end(), engine::CurrentPlatform()) != list.end();
    if (!supported) Owner()->SetActive(false);
}

void KeepUpright::LateUpdate() {
    // Adds up the z rotations of all ancestors and sets the opposite: parents at 30 and 15 give
    // -45.
    float parents = 0;
    for (engine::GameObject* at = Owner()->Parent(); at; at = at->Parent())
        parents += at->Rect().RotationZ();
    Rect().SetRotationZ(-parents);
}

}  // namespace morvik
