/*
 * Turns a list of hint assets into working buttons by copying one model, and keeps a handle to
 * each copy so that Buttons can return those that still exist.
 */
#include "game/HintsView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/core/Log.h"
#include "game/HintButtonUniversal.h"

namespace morvik {

void HintsView::Init(const std::shared_ptr<Game>& game,
                     const std::vector<std::shared_ptr<HintSO>>& hints) {
    _game = game;
    HintButtonUniversal* model = _hintPrefab.Get();
    if (!model) {
        // An empty hint list needs no model, so only a list with hints in it logs the error.
        if (!hints.empty())
            engine::Log::Error("HintsView: _hintPrefab is not set; no hint buttons");
        return;
    }
    for (const auto& hintSo : hints) {
        engine::GameObject* copy = model->Owner()->Copy(Owner());
        copy->SetActive(true);
        auto* button = copy->GetComponent<HintButtonUniversal>();
        button->Init(hintSo, game);
        // Buttons are appended, so a second Init adds its set after the first.
        _buttons.push_back(button);
    }
}

std::vector<HintButtonUniversal*> HintsView::Buttons() const {
    std::vector<HintButtonUniversal*> buttons;
    // Destroyed buttons are skipped, so positions in the result can differ from positions in the
    // hint list.
    for (const auto& b : _buttons)
        if (HintButtonUniversal* button = b.Get()) buttons.push_back(button);
    return buttons;
}

void HintsView::Start() {
    for (auto* row : Owner()->GetComponentsInChildren<engine::HorizontalLayoutGroup>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row->Rect());
}

}  // namespace morvik
