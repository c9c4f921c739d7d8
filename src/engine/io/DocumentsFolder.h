// Where a person finds their documents on a desktop, as `xdg-user-dir DOCUMENTS` answers: the
// XDG_DOCUMENTS_DIR line of "$XDG_CONFIG_HOME/user-dirs.dirs" (else "$HOME/.config/..."), with
// "$HOME" at its start replaced by the home folder. A line that names the home folder itself, or
// a relative path, counts as no documents folder (xdg-user-dir's own rule), and so does a missing
// file: the caller then keeps things in the app data folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `userDirsText` is the file's content (none: no file); `home` the home folder.
std::optional<std::string> DocumentsFolderFrom(std::optional<std::string_view> userDirsText, std::string_view home);

// The same for this user: reads the file named by the environment `getenv` gives.
std::optional<std::string> DocumentsFolder(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
