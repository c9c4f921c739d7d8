// Small helpers for the scene builders: a canvas, panels, images, labels and buttons with the
// settings every builder would otherwise repeat. Sizes and positions are in reference units
// (1080 x 1920, portrait).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/speech/SpeakButton.h"
#include "engine/ui/Ui.h"

namespace ceria::app {

// A root canvas of the reference resolution, fitted whole inside any screen.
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
// The largest font size from `largest` down to `smallest` at which every one of `texts`, wrapped
// to the box's width, fits inside `box` in at most `maxLines` lines; `smallest` when one does not
// fit even there (a readable size matters more than a clipped word).
int LargestFittingFont(const std::vector<std::string>& texts, engine::FontStyle style, engine::Vec2 box,
                       int maxLines, int largest, int smallest);
// Whether every one of `texts` fits `box` at `size` as LargestFittingFont counts it.
bool TextsFit(const std::vector<std::string>& texts, engine::FontStyle style, engine::Vec2 box, int maxLines, int size);

// On a label whose text other code writes (a game's hint, a level card's topic): whenever the
// text changes it takes the largest size from `largest` down to `smallest` at which it fits its
// rectangle in `maxLines` lines, so no text spills over what lies beside it.
class FittedText : public engine::Component {
    ENGINE_COMPONENT(FittedText)

public:
    int largest = 64;
    int smallest = 26;
    int maxLines = 2;

    void LateUpdate() override;

private:
    std::string _fitted;
    bool _first = true;
};

// A button's fill and the colour of the text on it.
struct ButtonStyle {
    engine::Color fill;
    engine::Color label;
};

// A picture under assets/ drawn from a file of `size` pixels.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& path, engine::Vec2 size);
// A coloured button with a centred label named "Label".
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           const std::string& label, engine::Vec2 size, engine::Vec2 position,
                           const ButtonStyle& style);
// The app's ink or white, whichever reads better on `fill`.
engine::Color LabelColourOn(engine::Color fill);
// A button of `fill` whose label takes the app's ink or white, whichever reads better on it.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           const std::string& label, engine::Vec2 size, engine::Vec2 position,
                           engine::Color fill);

// A round speaker button of `side` units (a child's fingertip: 100 or more) that reads
// `sources` aloud when tapped; it hides itself when the app has no voice.
engine::speech::SpeakButton* MakeSpeakButton(engine::GameObject* parent, const std::string& name,
                                             engine::Vec2 position, std::vector<engine::Handle<engine::Text>> sources,
                                             float side = 120);

// The app's calm palette beside the tile colours. Every label reads at 4.5 : 1 or more on its
// button: white on the deep fills, ink on the light orange and on the switches.
namespace palette {
inline constexpr engine::Color Background = engine::Color::Hex(0xFFF6E5);
inline constexpr engine::Color Ink = engine::Color::Hex(0x2F3A4A);
inline constexpr engine::Color Primary = engine::Color::Hex(0x1F6FA3);
inline constexpr engine::Color Accent = engine::Color::Hex(0xF2A541);
inline constexpr engine::Color Soft = engine::Color::Hex(0xE8EEF2);
// Over the screen behind a pop-up.
inline constexpr engine::Color Dim = engine::Color::Hex(0x2F3A4A, 0.6f);

inline constexpr ButtonStyle PrimaryButton{Primary, engine::Color::White()};
inline constexpr ButtonStyle AccentButton{Accent, Ink};
inline constexpr ButtonStyle GoButton{engine::Color::Hex(0x2E7D32), engine::Color::White()};
inline constexpr ButtonStyle NeutralButton{engine::Color::Hex(0x5F6670), engine::Color::White()};
inline constexpr ButtonStyle DangerButton{engine::Color::Hex(0xC62828), engine::Color::White()};
// An on/off switch: its two labels in their own colours on the light fill.
inline constexpr ButtonStyle SwitchButton{Soft, Ink};
inline constexpr engine::Color SwitchOn = engine::Color::Hex(0x1B5E20);
inline constexpr engine::Color SwitchOff = engine::Color::Hex(0x5F6670);

inline constexpr ButtonStyle ButtonStyles[] = {PrimaryButton, AccentButton, GoButton,
                                               NeutralButton, DangerButton, SwitchButton};
}  // namespace palette

// A mini-game's sound switch on `button`: the label says "on" or "off" in words, and a lamp at
// the label's left fades when off (the switch's own picture), so the button's face stays solid
// and its label readable. `Toggle` is the game's SoundToggle.
template <typename Toggle>
Toggle* AddSoundSwitch(engine::Button* button, const std::string& labelOn, const std::string& labelOff) {
    engine::GameObject* label = nullptr;
    for (const auto& child : button->Owner()->Children())
        if (child->GetComponent<engine::Text>()) label = child.get();
    const engine::Vec2 size = button->Owner()->Rect().sizeDelta;
    const float lamp = std::min(size.y * 0.22f, 34.0f);
    engine::Image* state = MakeImage(button->Owner(), "State", engine::Color::Hex(0xFFD166),
                                     {lamp, lamp}, {-size.x / 2 + lamp * 0.9f, 0});
    // The label moves aside for the lamp.
    if (label) {
        label->Rect().anchoredPosition.x += lamp * 0.7f;
        label->Rect().sizeDelta.x -= lamp * 1.4f;
    }
    state->sprite = SpriteOf("ui/circle.svg", {256, 256});
    state->raycastTarget = false;
    return state->Owner()->AddConfigured<Toggle>([&](Toggle& toggle) {
        if (label) toggle.stateLabel = label->GetComponent<engine::Text>();
        toggle.labelOn = labelOn;
        toggle.labelOff = labelOff;
    });
}

}  // namespace ceria::app
