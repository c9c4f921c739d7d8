// Opening a web address in the device's browser, the one way the app hands a text to another
// program. Only "http" and "https" addresses are opened: the scheme is checked case-blind, a host
// must follow "://", and no blank or control character may appear anywhere, so the address can
// neither start an option of the opener nor smuggle a second argument or a log line. Anything
// else is refused with an error line and opens nothing.
//
// An accepted address goes to the installed launcher. The default launcher only records the
// request (headless runs and tests never start a program); the windowed app installs the
// platform's launcher (on a desktop, backend/posix starts "xdg-open" with the address as its one
// argument, never through a shell). The launcher and the record belong to the engine
// (EngineState.h): a new engine records afresh. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Receives an address that passed the checks; true when it was handed on.
    using Launcher = std::function<bool(const std::string& url)>;

    // Whether the address is one this app opens (see the header paragraph).
    static bool IsOpenable(std::string_view url);

    // Checks the address and hands it to the launcher; false when refused or not handed on.
    static bool Open(std::string_view url);

    // Replaces the launcher; an empty one goes back to recording.
    static void SetLauncher(Launcher launcher);

    // The addresses the recording launcher received, oldest first.
    static const std::vector<std::string>& RecordedRequests();
    static void ClearRecordedRequests();
};

}  // namespace engine
