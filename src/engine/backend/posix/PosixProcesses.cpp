/*
 * Runs jobs in forked children, each with a pipe for its text. The parent maps process ids to job
 * and pipe, fills free places in job order, then waits for a child to end and stores its text by
 * job index, so the results keep the jobs' order however the children finish.
 */
#include "engine/backend/posix/PosixProcesses.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

#include "engine/core/Log.h"

namespace engine::posix {

namespace {

struct Child {
    size_t job;
    int readEnd;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The system counts only children that have ended and been waited for, so RunForked takes its
// second reading after the waiting loop.
double ChildrenCpu() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    return text;
}

// Starts job `index` in a child; false when the system refuses.
bool Start(const std::vector<std::function<std::string()>>& jobs, size_t index, std::map<pid_t, Child>& running) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        close(ends[0]);
        const std::string text = jobs[index]();
        size_t written = 0;
        while (written < text.size()) {
            ssize_t n = write(ends[1], text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(1);
            written += static_cast<size_t>(n);
        }
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors copied from the parent, and does
        // not flush stdio, hence the flush before it.
        _exit(0);
    }
    // While the parent held its write end open, ReadAll would never see the end of the pipe.
    close(ends[1]);
    running[pid] = {index, ends[0]};
    return true;
}

}  // namespace

ForkedRuns RunForked(const std::vector<std::function<std::string()>>& jobs, int parallel) {
    ForkedRuns runs;
    runs.results.resize(jobs.size());
    const double cpuBefore = ChildrenCpu();
    // Zero or a negative number still allows one child, without which no job could start.
    const size_t most = static_cast<size_t>(std::max(1, parallel));
    std::map<pid_t, Child> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && running.size() < most) {
            if (!Start(jobs, next, running)) Log::ErrorFormat("Job {0} could not be started in a process of its own", next);
            // A job that failed to start is passed over too, leaving its result empty.
            ++next;
        }
        if (running.empty()) continue;
        // A child's text is small, so it is written whole before the child ends; the pipe is
        // read once the child has gone.
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        auto found = running.find(pid);
        // Waiting for -1 can also return a child started elsewhere in the process.
        if (found == running.end()) continue;
        std::string text = ReadAll(found->second.readEnd);
        close(found->second.readEnd);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) runs.results[found->second.job] = std::move(text);
        running.erase(found);
    }
    for (auto& [pid, child] : running) close(child.readEnd);
    runs.childCpuSeconds = ChildrenCpu() - cpuBefore;
    return runs;
}

}  // namespace engine::posix
