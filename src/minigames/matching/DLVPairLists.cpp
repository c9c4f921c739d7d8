/*
 * On Awake, each component fills its own list field on the same object's DLVGameController, or
 * does nothing without one.
 */
#include "minigames/matching/DLVPairLists.h"

namespace Dolvane {

void DLVPairsImageText::Awake() {
    if (auto* controller = Owner()->GetComponent<DLVGameController>()) controller->pairs = pairs;
}

void DLVPairsTextText::Awake() {
    if (auto* controller = Owner()->GetComponent<DLVGameController>())
        controller->pairsTextText = pairsTextText;
}

}  // namespace Dolvane
