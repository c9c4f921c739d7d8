/*
 * Carries the question and the action to the pop-up in a parameter table: Ask fills it,
 * MenusService hands it to SetData before showing, and either answer clears the stored action.
 */
#include "menus/ConfirmMenu.h"

#include <memory>

namespace morvik::menus {

bool ConfirmMenu::Ask(const std::string& question, engine::Action<> onYes) {
    if (!MenusService::GetMenu(StaticTypeName())) return false;
    auto data = std::make_shared<ParamTable>();
    data->Set("text", question);
    data->Set("callback", std::move(onYes));
    MenusService::Show<ConfirmMenu>(data);
    return true;
}

void ConfirmMenu::SetData(ParamTablePtr data) {
    if (!data) return;
    if (const std::string* text = data->Find<std::string>("text"); text && _text)
        _text->text = *text;
    // A missing callback stores an empty action, so one left from an earlier question cannot run.
    _onYes = data->GetOr("callback", engine::Action<>());
}

void ConfirmMenu::Start() {
    AddedListenerToButton(_yesBtn.Get(), engine::Action<>::Bind(this, &ConfirmMenu::OnClickYes));
    AddedListenerToButton(_noBtn.Get(), engine::Action<>::Bind(this, &ConfirmMenu::OnClickNo));
}

void ConfirmMenu::OnClickYes() {
    // Taken out before the action runs, so an action that calls Ask again keeps the new callback
    // it stores.
    engine::Action<> onYes = std::move(_onYes);
    _onYes = {};
    Hide();
    if (onYes) onYes();
}

void ConfirmMenu::OnClickNo() {
    _onYes = {};
    Hide();
}

}  // namespace morvik::menus
