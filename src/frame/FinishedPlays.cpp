#include "frame/FinishedPlays.h"

#include "engine/core/EngineState.h"

namespace morvik {

namespace {
struct Listeners {
    engine::CallbackList<const FinishedPlay&> onReport;
};
}  // namespace

void FinishedPlays::Report(const FinishedPlay& play) {
    OnReport().Invoke(play);
}

engine::CallbackList<const FinishedPlay&>& FinishedPlays::OnReport() {
    return engine::EngineState::Current().Get<Listeners>().onReport;
}

}  // namespace morvik
