/*
 * Fills the labels with summary lines, pairing label and difficulty by index and stopping at the
 * end of the shorter list.
 */
#include "mathcross/menus/StatsMenu.h"

#include "mathcross/game/MathCrossStats.h"

namespace morvik::mathcross {

void StatsMenu::ShowStart() {
    for (size_t i = 0; i < _lines.size() && i < MathCrossStats::Difficulties.size(); ++i)
        if (engine::Text* line = _lines[i].Get())
            line->text = MathCrossStats::SummaryLine(MathCrossStats::Difficulties[i]);
}

}  // namespace morvik::mathcross
