#include "app/UiBuild.h"

#include <algorithm>

#include "engine/ui/Contrast.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/TextMeasure.h"

namespace ceria::app {

using engine::GameObject;

GameObject* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* root = scene.CreateRoot(name);
    root->AddConfigured<engine::Canvas>([sortingOrder](engine::Canvas& canvas) {
        canvas.referenceResolution = {1080, 1920};
        // The screens are laid out for a portrait phone: any other window shows them whole,
        // centred, with margins.
        canvas.fit = engine::CanvasFit::FitInside;
        canvas.sortingOrder = sortingOrder;
    });
    engine::GameObject::Create("FocusRing", root)->AddComponent<engine::FocusRing>();
    return root;
}

GameObject* MakeFullScreen(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    go->Rect().Stretch();
    return go;
}

GameObject* MakeElement(GameObject* parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 position) {
    GameObject* go = GameObject::Create(name, parent);
    go->Rect().sizeDelta = size;
    go->Rect().anchoredPosition = position;
    return go;
}

engine::Image* MakeImage(GameObject* parent, const std::string& name, engine::Color color,
                         engine::Vec2 size, engine::Vec2 position) {
    GameObject* go = MakeElement(parent, name, size, position);
    return go->AddConfigured<engine::Image>([color](engine::Image& image) { image.color = color; });
}

engine::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text,
                       int fontSize, engine::Color color, engine::Vec2 size, engine::Vec2 position) {
    GameObject* go = MakeElement(parent, name, size, position);
    // The lambda refers to this call's parameters, so it must not be kept beyond the call.
    return go->AddConfigured<engine::Text>([&](engine::Text& label) {
        label.text = text;
        label.fontSize = fontSize;
        label.color = color;
    });
}

bool TextsFit(const std::vector<std::string>& texts, engine::FontStyle style, engine::Vec2 box, int maxLines, int size) {
    engine::TextMeasurer& measurer = engine::TextMeasurer::Current();
    const float lines = measurer.Measure("A", size, style, 0).y * static_cast<float>(maxLines);
    for (const std::string& text : texts) {
        const engine::Vec2 needed = measurer.Measure(text, size, style, box.x);
        if (needed.x > box.x || needed.y > std::min(box.y, lines + 0.5f)) return false;
    }
    return true;
}

int LargestFittingFont(const std::vector<std::string>& texts, engine::FontStyle style, engine::Vec2 box,
                       int maxLines, int largest, int smallest) {
    int size = largest;
    while (size > smallest && !TextsFit(texts, style, box, maxLines, size)) --size;
    return size;
}

void FittedText::LateUpdate() {
    engine::Text* text = Owner()->GetComponent<engine::Text>();
    if (!text || (!_first && text->text == _fitted)) return;
    _first = false;
    _fitted = text->text;
    text->fontSize = LargestFittingFont({text->text}, text->fontStyle, Owner()->Rect().sizeDelta, maxLines,
                                        largest, smallest);
}

std::shared_ptr<engine::Sprite> SpriteOf(const std::string& path, engine::Vec2 size) {
    return std::make_shared<engine::Sprite>(engine::Sprite{path, size});
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                           engine::Vec2 size, engine::Vec2 position, const ButtonStyle& style) {
    engine::Image* image = MakeImage(parent, name, style.fill, size, position);
    image->sprite = SpriteOf("ui/button.svg", {768, 288});
    // The label keeps clear of the pill's rounded ends and of its top and bottom edges: the
    // largest size up to 64 at which it fits there in two lines at most.
    const engine::Vec2 clear{size.x - 0.6f * size.y, 0.72f * size.y};
    const int fontSize = LargestFittingFont({label}, engine::FontStyle::Normal, clear, 2, 64, 36);
    MakeText(image->Owner(), "Label", label, fontSize, style.label, size);
    return image->Owner()->AddConfigured<engine::Button>(
        [image](engine::Button& button) { button.targetGraphic = image; });
}

engine::Color LabelColourOn(engine::Color fill) {
    const engine::Color white = engine::Color::White();
    return engine::ContrastRatio(fill, palette::Ink) > engine::ContrastRatio(fill, white) ? palette::Ink : white;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                           engine::Vec2 size, engine::Vec2 position, engine::Color fill) {
    return MakeButton(parent, name, label, size, position, ButtonStyle{fill, LabelColourOn(fill)});
}

engine::speech::SpeakButton* MakeSpeakButton(GameObject* parent, const std::string& name, engine::Vec2 position,
                                             std::vector<engine::Handle<engine::Text>> sources, float side) {
    engine::Image* disc = MakeImage(parent, name, palette::Primary, {side, side}, position);
    disc->sprite = SpriteOf("ui/circle.svg", {256, 256});
    MakeImage(disc->Owner(), "Icon", engine::Color::White(), {side * 0.7f, side * 0.7f})->sprite =
        SpriteOf("icons/speaker.svg", {128, 128});
    disc->Owner()->AddConfigured<engine::Button>([disc](engine::Button& button) { button.targetGraphic = disc; });
    return disc->Owner()->AddConfigured<engine::speech::SpeakButton>(
        [&](engine::speech::SpeakButton& speaker) { speaker.sources = std::move(sources); });
}

}  // namespace ceria::app
