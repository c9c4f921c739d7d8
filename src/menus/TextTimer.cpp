#include "menus/TextTimer.h"

#include "frame/StringExtensions.h"
#include "services/ResourcesService.h"

namespace morvik::menus {

void TextTimer::ShowSeconds(float seconds) {
    if (!_txt) _txt = Owner()->GetComponent<engine::Text>();
    if (!_txt) return;
    _txt->text = StringExtensions::SecondsToText(TruncateToInt(seconds), _withDoubleZero);
}

}  // namespace morvik::menus
