// Things the pupil must be told that happen where no screen can say them: a saved game or the
// coins that could not be restored at start-up, a save that failed. Any layer posts a Malay text;
// the scene's menus show what is waiting in the message menu as soon as they can (MenusService).
//
// Invariants: a text posted twice before it is shown is shown once; TakeAll empties the list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace morvik {

class PupilNotices {
public:
    static constexpr const char* SAVE_FAILED =
        "Permainan tidak dapat disimpan. Ruang simpanan mungkin penuh.";
    static constexpr const char* COINS_NOT_RESTORED = "Syiling anda tidak dapat dipulihkan.";
    static constexpr const char* SETTINGS_NOT_RESTORED =
        "Skor dan tetapan anda tidak dapat dipulihkan. Tahap yang dibuka mungkin terkunci semula.";
    static constexpr const char* GAME_NOT_RESTORED =
        "Permainan yang disimpan tidak dapat dipulihkan.";

    static void Post(const std::string& text);
    // The waiting texts in the order they were posted, and none afterwards.
    static std::vector<std::string> TakeAll();
    static bool HasWaiting();

    // Raised after every Post, so a scene on screen can show the text at once.
    static engine::CallbackList<>& OnPost();
};

}  // namespace morvik
