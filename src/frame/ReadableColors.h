// The pupil's choice of the easy-to-read colours ("Warna mudah dibaca" in the settings menu): a
// flag in the key/value settings store, off unless the pupil turns it on, and a callback list
// that tells the views on screen to repaint when it changes.
//
// Invariant: IsOn() always reads the store, so every view made later follows the stored choice;
// OnChange is raised only when Set() changes the stored value.
#pragma once

#include <string_view>

#include "engine/core/Callback.h"

namespace morvik {

class ReadableColors {
public:
    static constexpr std::string_view KEY = "ReadableColors";

    static bool IsOn();
    static void Set(bool on);

    // Raised with the new value after Set() has stored a change.
    static engine::CallbackList<bool>& OnChange();
};

}  // namespace morvik
