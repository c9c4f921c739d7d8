// The log: three levels, one global sink list. The game's messages are fixed texts or "{0}"
// formats (see Format.h). Tests install a capturing sink; the default sink writes to stderr.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel Level;
    std::string Message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void InfoFormat(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <typename... Args>
    static void WarningFormat(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <typename... Args>
    static void ErrorFormat(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Replaces the sinks with one; returns the previous ones for restoring.
    static std::vector<Sink> SetSink(Sink sink);
    static void RestoreSinks(std::vector<Sink> sinks);
    // The sink that prints "[info] message" lines to standard error.
    static Sink StderrSink();
};

// Collects every entry while alive and restores the previous sinks after; for tests.
class LogCapture {
public:
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view message) const;
    // Whether an entry of the level contains the fragment.
    bool Has(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    std::vector<Log::Sink> _previous;
};

}  // namespace engine
