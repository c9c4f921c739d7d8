/*
 * Keeps the waiting texts and their listeners together in one record per engine, reached through
 * State(), so posting, taking and listening work on the same data.
 */
#include "frame/PupilNotices.h"

#include <algorithm>

#include "engine/core/EngineState.h"

namespace morvik {

namespace {

// One per engine (EngineState.h).
struct Notices {
    std::vector<std::string> waiting;
    engine::CallbackList<> onPost;
};

Notices& State() {
    return engine::EngineState::Current().Get<Notices>();
}

std::vector<std::string>& Waiting() {
    return State().waiting;
}

}  // namespace

void PupilNotices::Post(const std::string& text) {
    auto& waiting = Waiting();
    if (std::find(waiting.begin(), waiting.end(), text) == waiting.end()) waiting.push_back(text);
    // Listeners are called even when the text was already waiting and nothing was added.
    OnPost().Invoke();
}

std::vector<std::string> PupilNotices::TakeAll() {
    std::vector<std::string> texts;
    texts.swap(Waiting());
    return texts;
}

bool PupilNotices::HasWaiting() {
    return !Waiting().empty();
}

engine::CallbackList<>& PupilNotices::OnPost() {
    return State().onPost;
}

}  // namespace morvik
