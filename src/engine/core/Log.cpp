#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Utf8.h"

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<Log::Sink>& Sinks() {
    static std::vector<Log::Sink> sinks{Log::StderrSink()};
    return sinks;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
// A line names paths and texts from outside (a damaged file's name, a pupil's input): bytes that
// are not UTF-8 are written as "\xNN", so every line is valid UTF-8 and shows what was there.
std::string ValidUtf8(std::string_view message) {
    if (IsValidUtf8(message)) return std::string(message);
    std::string line;
    for (size_t i = 0; i < message.size();) {
        const size_t length = Utf8SequenceLength(message.substr(i));
        if (length > 0) {
            line += message.substr(i, length);
            i += length;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(message[i]));
        line += escaped;
        ++i;
    }
    return line;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // The sink list is copied so that a sink may log or replace sinks without deadlocking.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(SinkMutex());
        sinks = Sinks();
    }
    LogEntry entry{level, ValidUtf8(message)};
    for (auto& sink : sinks) sink(entry);
}

std::vector<Log::Sink> Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    auto previous = std::move(Sinks());
    // Refilled under the same lock that covered the move, so no writer can copy the emptied list.
    Sinks() = {std::move(sink)};
    return previous;
}

void Log::RestoreSinks(std::vector<Sink> sinks) {
    std::lock_guard lock(SinkMutex());
    Sinks() = std::move(sinks);
}

Log::Sink Log::StderrSink() {
    return [](const LogEntry& entry) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(entry.Level), entry.Message.c_str());
    };
}

LogCapture::LogCapture(bool alsoPrint) {
    auto printer = alsoPrint ? Log::StderrSink() : Log::Sink{};
    // The sink keeps a pointer to this capture, which therefore has to stay at one address until
    // its destructor takes the sink out.
    _previous = Log::SetSink([this, printer](const LogEntry& entry) {
        {
            std::lock_guard lock(_mutex);
            _entries.push_back(entry);
        }
        if (printer) printer(entry);
    });
}

LogCapture::~LogCapture() { Log::RestoreSinks(std::move(_previous)); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& e : _entries) out.push_back(e.Message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.Level == level) out.push_back(e.Message);
    return out;
}

// Matches the whole text, unlike Has: for the entry "Input Axis Foo is not setup.",
// Contains("Input Axis") is false but Has(LogLevel::Error, "Input Axis") is true.
bool LogCapture::Contains(std::string_view message) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.Message == message) return true;
    return false;
}

bool LogCapture::Has(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.Level == level && e.Message.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
