// Where a person finds their documents on a desktop, as `xdg-user-dir DOCUMENTS` answers: the
// XDG_DOCUMENTS_DIR line of "$XDG_CONFIG_HOME/user-dirs.dirs" (else "$HOME/.config/..."), with
// "$HOME" at its start replaced by the home folder; the last such line counts, as for the shell
// that reads the file. A line that names the home folder itself, or a relative path, counts as no
// documents folder (the XDG rule for a folder switched off), and so does a missing file. The
// POSIX backend reads the file (backend/posix/PosixFolders.h); this is the reading of its text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `userDirsText` is the file's content (none: no file); `home` the home folder.
std::optional<std::string> DocumentsFolderFrom(std::optional<std::string_view> userDirsText, std::string_view home);

}  // namespace engine
