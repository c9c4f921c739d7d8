// Helpers shared by the fuzz targets. A target must fail loudly (abort) when a loader accepts an
// input but yields a value that breaks the format's invariants, since libFuzzer only reports
// crashes; FUZZ_CHECK does that with a readable reason. The log is silenced, because every damaged
// input is expected to produce error lines and printing them would slow the fuzzer to a crawl.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Fail(#condition, __FILE__, __LINE__))

// Replaces the log sinks with one that drops everything; call at the top of each input.
inline void SilenceLog() {
    static const bool silenced = [] {
        engine::Log::SetSink([](const engine::LogEntry&) {});
        return true;
    }();
    (void)silenced;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own under the temporary folder, for loaders that read only files.
// It is reused by every input of the run and removed when the process ends normally.
class ScratchFolder {
public:
    static const std::filesystem::path& Path() {
        static ScratchFolder folder;
        return folder._path;
    }

private:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ceria-fuzz-XXXXXX").string();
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

}  // namespace fuzz
