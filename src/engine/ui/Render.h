// The draw list: what a frame shows, built from the object tree without any device, so the
// backends only turn it into pixels and tests can check it without a window.
//
// Order is hierarchy order: root canvases by sorting order (ties keep scene and root order),
// then each canvas's objects depth first, parents before children, components in their order.
// Only active objects under a root canvas are drawn, and only enabled images and labels whose drawn
// colour, multiplied by the canvas-group opacity above them, is not fully transparent.
//
// Images become triangles in screen pixels (origin bottom left, y up) with texture coordinates
// (u right, v down, as in the picture files); rotation, scale and the fill methods (horizontal,
// vertical, radial 90/180/360) are resolved here, as is preserve-aspect. Below a mask every
// command carries the mask's clip rectangle, which the backends honour; a command whose clip is
// empty is left out. Labels become text
// commands that the backend rasterises through a TextRasterCache at a pixel size that depends
// only on the font size and the canvas scale, so animating an element's scale never rasterises
// again. A draw list refers to the labels it was built from: it is valid until the next frame
// step, and a new build reuses its storage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/Ui.h"

namespace engine {

class SceneManager;

struct DrawVertex {
    Vec2 position;  // screen pixels
    Vec2 uv;
    Color color;
};

enum class DrawKind { Shape, Text };

struct DrawCommand {
    DrawKind kind = DrawKind::Shape;
    // Shape: triangles indices[firstIndex, firstIndex + indexCount) of the list's vertices,
    // textured with the sprite, or plain colour without one.
    std::shared_ptr<const Sprite> sprite;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Text: the label, its raster key fields and where the raster goes. The raster's pixels map
    // to local units as 1 / rasterScale; `toScreen` maps local units to screen pixels.
    const Text* label = nullptr;
    TextRasterKey rasterKey;
    Color color;
    Affine2D toScreen;
    RectF localRect;
    float rasterScale = 1;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    // Set under a mask (RectMask2D): only the part inside `clipRect` (screen pixels, origin
    // bottom left) is drawn.
    bool clipped = false;
    RectF clipRect;
};

struct DrawList {
    Vec2 screenSize;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Fills `out` (cleared first) with the frame of every loaded scene and the keep-alive scene.
void BuildDrawList(const SceneManager& scenes, Vec2 screenSize, DrawList& out);

// The horizontal and vertical parts of a label's alignment.
TextAlign HorizontalPart(TextAnchor anchor);
TextVerticalAlign VerticalPart(TextAnchor anchor);

// The polygon an image of fill method `method` covers, in the unit square (x right, y up), as
// a fan around its first point; empty when nothing is filled. For the radial methods the fan
// centre is the centre (360), an edge midpoint (180) or a corner (90) chosen by `origin`, and the
// filled angle is `amount` of the full turn, half turn or quarter turn.
std::vector<Vec2> FillPolygon(FillMethod method, int origin, float amount, bool clockwise);

}  // namespace engine
