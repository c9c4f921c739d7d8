// Helpers shared by the fuzz targets. A target must fail loudly (abort) when a loader accepts an
// input but yields a value that breaks the format's invariants, since libFuzzer only reports
// crashes; FUZZ_CHECK does that with a readable reason. The log is counted instead of printed:
// every damaged input is expected to produce error lines, printing them would slow the fuzzer to
// a crawl, and the counts tell a target whether a loader took an input as damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Fail(#condition, __FILE__, __LINE__))

// Replaces the log's sinks, once per process, with one that counts lines by level.
class LogCounter {
public:
    // The counter, reset to zero.
    static LogCounter& Start() {
        static LogCounter& counter = Install();
        counter._errors = counter._warnings = 0;
        return counter;
    }
    int Errors() const { return _errors; }
    int Warnings() const { return _warnings; }

private:
    static LogCounter& Install() {
        static LogCounter counter;
        engine::Log::SetSink([](const engine::LogEntry& entry) {
            if (entry.Level == engine::LogLevel::Error) ++counter._errors;
            if (entry.Level == engine::LogLevel::Warning) ++counter._warnings;
        });
        return counter;
    }
    int _errors = 0;
    int _warnings = 0;
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, for loaders that read only files.
// Every input of a run reuses it; it is removed when the process ends normally.
class ScratchFolder {
public:
    static const std::filesystem::path& Path() {
        static ScratchFolder folder;
        return folder._path;
    }
    // Empties the folder, so one input's files cannot leak into the next.
    static void Clear() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(Path(), ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

private:
    ScratchFolder() {
        // Memory-backed when the system has it: the stores flush every write to disk, and a
        // disk flush per input would slow a file target down many times over.
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "ceria-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    std::filesystem::path _path;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

// The file's bytes, or none when there is no file.
inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
