// Runs a shell command for tests of the built programs and collects what it prints.
#pragma once

#include <string>

namespace testing_support {

struct CommandResult {
    int status = -1;     // the exit status; -1 when the command did not end normally
    std::string output;  // standard output and standard error
};

CommandResult RunCommand(const std::string& command);

}  // namespace testing_support
