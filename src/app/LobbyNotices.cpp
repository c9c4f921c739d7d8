#include "app/LobbyNotices.h"

#include "app/UiBuild.h"
#include "frame/PupilNotices.h"

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using morvik::PupilNotices;

void LobbyNotices::Start() {
    PupilNotices::OnPost() += engine::Action<>::Bind(this, &LobbyNotices::Show);
    _listening = true;
    Show();
}

void LobbyNotices::OnDestroy() {
    if (_listening) PupilNotices::OnPost() -= engine::Action<>::Bind(this, &LobbyNotices::Show);
    _listening = false;
}

void LobbyNotices::Show() {
    if (!PupilNotices::HasWaiting()) return;
    std::string lines;
    for (const std::string& notice : PupilNotices::TakeAll()) lines += (lines.empty() ? "" : "\n") + notice;
    engine::Text* label = text.Get();
    // Already on screen: the new text joins what the pupil has not closed yet.
    GameObject* shown = panel.Get();
    if (label) label->text = shown && shown->ActiveSelf() && !label->text.empty() ? label->text + "\n" + lines : lines;
    if (shown) shown->SetActive(true);
}

void LobbyNotices::Close() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
    if (engine::Text* label = text.Get()) label->text.clear();
}

GameObject* BuildLobbyNotices(GameObject* canvas) {
    GameObject* root = MakeFullScreen(canvas, "Notices");
    GameObject* panel = MakeFullScreen(root, "Panel");
    panel->AddConfigured<engine::Image>([](engine::Image& i) { i.color = palette::Dim; });  // catches taps
    engine::Image* card = MakeImage(panel, "Card", Color::White(), {900, 800});
    card->sprite = SpriteOf("ui/panel.svg", {256, 256});
    engine::Text* text = MakeText(card->Owner(), "Message", "", 50, palette::Ink, {800, 520}, {0, 90});
    engine::Button* ok = MakeButton(card->Owner(), "OkButton", "OK", {420, 150}, {0, -280}, palette::GoButton);
    auto* notices = root->AddConfigured<LobbyNotices>([&](LobbyNotices& n) {
        n.panel = panel;
        n.text = text;
    });
    ok->onClick += engine::Action<>::Bind(notices, &LobbyNotices::Close);
    panel->SetActive(false);
    return root;
}

}  // namespace ceria::app
