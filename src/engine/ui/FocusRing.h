// Where the keyboard is: a thick frame drawn around the element the arrow keys have selected.
//
// The selected button's own tint (its highlighted colour) is a shade a child on the keyboard
// cannot find; the frame is a dark band with a white line inside it, which reads on the app's
// light panels and on its deep buttons alike. It shows only while the selection came from the
// keys: a tap selects too, and a frame after every tap would be noise. One ring lives on each
// root canvas and frames only selections on its own canvas, drawn over everything there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FocusRing : public Component {
    ENGINE_COMPONENT(FocusRing)

public:
    float thickness = 12;  // reference units, the dark band; the white line is a third of it
    float margin = 10;     // between the element's edge and the frame
    Color band = Color::Hex(0x1A2330);
    Color line = Color::White();

    // Whether the frame is on the screen now.
    bool IsShown() const { return _shown; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Show(bool shown);

    bool _shown = false;
};

}  // namespace engine
