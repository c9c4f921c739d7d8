#include "frame/PupilNotices.h"

#include <algorithm>

namespace morvik {

namespace {
std::vector<std::string>& Waiting() {
    static std::vector<std::string> texts;
    return texts;
}
}  // namespace

void PupilNotices::Post(const std::string& text) {
    auto& waiting = Waiting();
    if (std::find(waiting.begin(), waiting.end(), text) == waiting.end()) waiting.push_back(text);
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
    static engine::CallbackList<> list;
    return list;
}

}  // namespace morvik
