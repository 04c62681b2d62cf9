#pragma once

#include <string>

namespace lm {

// Starts a program from a command line (first word = program, shell-like quoting, no shell),
// in the program's own directory. The result keeps the old convention: above 32 success,
// 0 out of memory, 2 file not found, 3 path not found, other small numbers other failures.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual int start(const std::string& commandLine) = 0;
};

}  // namespace lm
