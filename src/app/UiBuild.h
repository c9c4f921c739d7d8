// Small helpers for the scene builders: a canvas, panels, images, labels and buttons with the
// settings every builder would otherwise repeat. Sizes and positions are in reference units
// (1080 x 1920, portrait).
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"

namespace ceria::app {

// A root canvas of the reference resolution.
engine::GameObject* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
// An element stretched over its parent.
engine::GameObject* MakeFullScreen(engine::GameObject* parent, const std::string& name);
// An element of `size` at `position` from the parent's centre.
engine::GameObject* MakeElement(engine::GameObject* parent, const std::string& name,
                                engine::Vec2 size, engine::Vec2 position = {0, 0});
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, engine::Color color,
                         engine::Vec2 size, engine::Vec2 position = {0, 0});
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       int fontSize, engine::Color color, engine::Vec2 size,
                       engine::Vec2 position = {0, 0});
// A picture under assets/ drawn from a file of `size` pixels.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& path, engine::Vec2 size);
// A coloured button with a centred label named "Label".
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           const std::string& label, engine::Vec2 size, engine::Vec2 position,
                           engine::Color color);

// The app's calm palette beside the tile colours.
namespace palette {
inline constexpr engine::Color Background = engine::Color::Hex(0xFFF6E5);
inline constexpr engine::Color Ink = engine::Color::Hex(0x2F3A4A);
inline constexpr engine::Color Primary = engine::Color::Hex(0x4FA3D1);
inline constexpr engine::Color Accent = engine::Color::Hex(0xF2A541);
inline constexpr engine::Color Soft = engine::Color::Hex(0xE8EEF2);
}  // namespace palette

}  // namespace ceria::app
