// A square of the board grid or a place of the tray: a marker on the blueprint that the board and
// tray views copy once per square. It carries no data and no behaviour; the square's look is the
// blueprint's own images.
#pragma once

#include "engine/core/Component.h"

namespace morvik::mathcross {

class GridCellView : public engine::Component {
    ENGINE_COMPONENT(GridCellView)
};

}  // namespace morvik::mathcross
