#include "frame/ReadableColors.h"

#include "engine/core/EngineState.h"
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

namespace {
// The views listening now, one list per engine (EngineState.h).
struct Listeners {
    engine::CallbackList<bool> onChange;
};
}  // namespace

engine::CallbackList<bool>& ReadableColors::OnChange() {
    return engine::EngineState::Current().Get<Listeners>().onChange;
}

}  // namespace morvik
