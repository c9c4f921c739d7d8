/*
 * Puts a scene's configured entries into the controller on the same object while the components
 * awake. Without that controller neither component hands anything over.
 */
#include "minigames/words/RVKWordLists.h"

#include "engine/core/GameObject.h"
#include "minigames/words/RVKGameController.h"

namespace Ruvenka {

void RVKWords::Awake() {
    gameController = Owner()->GetComponent<RVKGameController>();
    if (!gameController || words.empty()) return;
    auto list = std::make_shared<std::vector<Types::WordWithHints>>();
    list->reserve(words.size());
    // The entries hold copies, so the controller emptying a played word leaves `words` untouched.
    for (const std::string& word : words) list->push_back({word, std::nullopt, nullptr});
    gameController->wordsWithHints = std::move(list);
}

void RVKWordsWithHints::Awake() {
    // Hints on view from the start take nothing off.
    if (showHintAtStart) hintBonusLoss = 1;
    auto* controller = Owner()->GetComponent<RVKGameController>();
    if (!controller) return;
    controller->wordsWithHints = wordsWithHints;
    controller->showHintAtStart = showHintAtStart;
    controller->hintBonusLoss = hintBonusLoss;
}

}  // namespace Ruvenka
