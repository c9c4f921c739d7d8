/*
 * Forwards clicks of the button on its own object as an event carrying the difficulty, and
 * unsubscribes on destruction with the same binding it subscribed.
 */
#include "mathcross/menus/DifficultBtn.h"

#include "engine/core/GameObject.h"

namespace morvik::mathcross {

void DifficultBtn::Start() {
    _btn = Owner()->GetComponent<engine::Button>();
    if (_btn) _btn->onClick += engine::Action<>::Bind(this, &DifficultBtn::OnClick);
}

void DifficultBtn::OnDestroy() {
    if (_btn) _btn->onClick -= engine::Action<>::Bind(this, &DifficultBtn::OnClick);
}

void DifficultBtn::OnClick() {
    _onClick.Invoke(_difficult);
}

}  // namespace morvik::mathcross
