#include "engine/io/UrlOpener.h"

#include <cstdio>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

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

const std::vector<std::string>& UrlOpener::RecordedRequests() {
    return State().recorded;
}

void UrlOpener::ClearRecordedRequests() {
    State().recorded.clear();
}

}  // namespace engine
