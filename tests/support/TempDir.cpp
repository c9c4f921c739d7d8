/*
 * Names each folder from the process id, a per-process counter and a random number, so that
 * parallel test runs do not share one.
 */
#include "support/TempDir.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device device;
    _path = std::filesystem::temp_directory_path() /
            ("ceria-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(device()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace testing_support
