// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

// The application: wires the real services to the main window, runs it until it closes and
// releases everything once, when the window and the services go out of scope.
class Application {
public:
    explicit Application(std::string commandLine) : commandLine_(std::move(commandLine)) {}

    // Returns the exit status.
    int run();
    // `linkmeter --usage`: the usage window of the copy that runs, or one of its own over the
    // settings file when no copy answers. Returns the exit status.
    static int showUsage();

private:
    std::string commandLine_;
};

}  // namespace lm
