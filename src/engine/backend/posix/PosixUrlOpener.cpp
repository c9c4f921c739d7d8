#include "engine/backend/posix/PosixUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine::posix {

bool OpenWithSystemOpener(const std::string& url) {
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

}  // namespace engine::posix
