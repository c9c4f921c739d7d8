#include "engine/io/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

bool Record(const std::string& url);

// The current engine's launcher and record (EngineState.h).
struct OpenerState {
    UrlOpener::Launcher launcher = &Record;
    std::vector<std::string> recorded;
};

OpenerState& State() {
    return EngineState::Current().Get<OpenerState>();
}

bool Record(const std::string& url) {
    State().recorded.push_back(url);
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A refused address goes into the log with its control characters written as \xNN, so it can
// never break the log into lines of its own.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    size_t rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host must follow: "https://" alone or "https:///path" names no place to go.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Error("Open URL refused, only http and https addresses are opened: " + Printable(url));
        return false;
    }
    return State().launcher(std::string(url));
}

void UrlOpener::SetLauncher(Launcher launcher) {
    State().launcher = launcher ? std::move(launcher) : Launcher(&Record);
}

bool UrlOpener::LaunchWithSystemOpener(const std::string& url) {
    // argv is built from copies: posix_spawnp takes non-const strings.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        Log::Error("Open URL failed, the system opener did not start: " +
                   std::string(std::strerror(result)));
        return false;
    }
    // The opener returns quickly, but waiting for it on the main thread would stall a frame.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

const std::vector<std::string>& UrlOpener::RecordedRequests() {
    return State().recorded;
}

void UrlOpener::ClearRecordedRequests() {
    State().recorded.clear();
}

}  // namespace engine
