// The desktop's opener of web addresses as the engine's URL launcher.
#pragma once

#include <string>

namespace engine::posix {

// Starts "xdg-open <url>" directly (posix_spawnp, no shell) and reaps it on a thread of its own;
// false, with an error line, when the program cannot be started. Install it with
// UrlOpener::SetLauncher, which checks the address first.
bool OpenWithSystemOpener(const std::string& url);

}  // namespace engine::posix
