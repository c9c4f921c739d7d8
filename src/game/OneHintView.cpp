/*
 * Passes its own hint and the game to the button component beside it; without that component it
 * logs an error and changes nothing.
 */
#include "game/OneHintView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/HintButtonUniversal.h"

namespace morvik {

void OneHintView::Init(const std::shared_ptr<Game>& game) {
    if (auto* button = Owner()->GetComponent<HintButtonUniversal>()) {
        button->Init(_hintSo, game);
    } else {
        engine::Log::Error("OneHintView: no HintButtonUniversal on its element");
    }
}

}  // namespace morvik
