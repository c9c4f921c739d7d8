/*
 * Passes a message to the pop-up through the menu service under the key "text", and closes the
 * pop-up once shown.
 */
#include "menus/TextMessageMenu.h"

#include <memory>

namespace morvik::menus {

void TextMessageMenu::ShowWithText(const std::string& text) {
    auto data = std::make_shared<ParamTable>();
    data->Set("text", text);
    MenusService::Show<TextMessageMenu>(data);
}

void TextMessageMenu::SetData(ParamTablePtr data) {
    if (!data) return;
    // Without the key the previous text stays.
    if (const std::string* text = data->Find<std::string>("text"); text && _text)
        _text->text = *text;
}

void TextMessageMenu::ShowComplete() {
    Hide();
}

}  // namespace morvik::menus
