// A short message pop-up: it shows a text and closes itself as soon as its show animation has
// finished (at once when it has no animator), so the message stays on screen for the length of
// that animation and then plays its hide animation. Showing it hides the other open menus unless
// its blueprint says otherwise; nothing here shows them again.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Ui.h"
#include "menus/MenusService.h"

namespace morvik::menus {

class TextMessageMenu : public BaseMenu {
    ENGINE_COMPONENT(TextMessageMenu)

    static constexpr const char* AdsNotReady = "Iklan tidak sedia untuk ditonton";

    engine::Handle<engine::Text> _text;  // designer-set

    TextMessageMenu() { _needHideOtherMenus = true; }

    // Shows the message menu of the current scene with `text`.
    static void ShowWithText(const std::string& text);

    // Reads "text" when the table holds it.
    void SetData(ParamTablePtr data) override;

protected:
    void ShowComplete() override;
};

}  // namespace morvik::menus
