#include "frame/ReadableColors.h"

#include "frame/PrefsExtensions.h"

namespace morvik {

bool ReadableColors::IsOn() {
    return PrefsExtensions::GetBool(KEY, false);
}

void ReadableColors::Set(bool on) {
    if (on == IsOn()) return;
    PrefsExtensions::SetBool(KEY, on);
    OnChange().Invoke(on);
}

engine::CallbackList<bool>& ReadableColors::OnChange() {
    static engine::CallbackList<bool> list;
    return list;
}

}  // namespace morvik
