// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ProcessLauncher.h"

#include <string>
#include <vector>

namespace lm {

// Starts a program detached from this one, without a shell, in the working directory asked
// for. A program path with a "/" is taken relative to this process's current directory; a
// bare name is looked up along PATH, as a shell would. Paths and arguments go to the system
// as the bytes they are: a file name need not be UTF-8.
//
// The show mode cannot be carried out here: a program started this way opens its windows
// itself, and the desktop gives no way to hand it a first window state. Every mode starts the
// program the same way.
class SystemProcessLauncher : public ProcessLauncher {
public:
    // What a request would start, found without starting anything.
    struct Plan {
        std::string program;  // absolute path of the executable
        std::vector<std::string> arguments;
        std::string workingDirectory;          // absolute; empty: this process's current directory
        int result = launch_result::kStarted;  // a failure when there is nothing to start
    };

    static Plan plan(const LaunchRequest& request);

    int start(const LaunchRequest& request) override;
};

}  // namespace lm
