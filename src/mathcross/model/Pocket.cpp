/*
 * Fills the tray and re-sorts it after each arrival, marking tiles correct on the way in.
 */
#include "mathcross/model/Pocket.h"

#include <algorithm>

namespace morvik::mathcross {

Pocket::Pocket(std::vector<CellPtr> cells, int32_t maxSize) : _maxSize(maxSize) {
    for (CellPtr& cell : cells) {
        // Sort dereferences every entry, so a null must never enter the list.
        if (!cell) continue;
        cell->SetIsCorrect(true);
        _cells.push_back(std::move(cell));
    }
    Sort();
}

void Pocket::AddedCell(CellPtr model, engine::Action<>) {
    if (model) model->SetIsCorrect(true);
    CellsContainer::AddedCell(std::move(model), engine::Action<>::Bind(this, &Pocket::Sort));
}

void Pocket::Sort() {
    std::sort(_cells.begin(), _cells.end(), [](const CellPtr& a, const CellPtr& b) {
        if (a->Value != b->Value) return a->Value < b->Value;
        // std::sort is not stable, so equal values need this tie-break to keep a fixed order.
        return a->SerialNumber() < b->SerialNumber();
    });
}

}  // namespace morvik::mathcross
