// Work spread over child processes: each job runs in a forked copy of this process, at most
// `parallel` at once, and hands back one short text (a line or two) through a pipe. A child runs
// its job and ends without returning to the caller's code, so what it changes in its copy of the
// process (engines, settings, files it opens) never reaches the parent or the other jobs. The
// parent must not be running other threads when it forks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::posix {

struct ForkedRuns {
    // One per job, in the jobs' order: the job's text, or none when its child did not end well
    // (it crashed, or could not be started).
    std::vector<std::optional<std::string>> results;
    // The CPU time (user and system) of all the children together.
    double childCpuSeconds = 0;
};

ForkedRuns RunForked(const std::vector<std::function<std::string()>>& jobs, int parallel);

}  // namespace engine::posix
