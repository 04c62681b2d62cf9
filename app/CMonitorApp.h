#pragma once

#include <string>

namespace lm {

// The application: wires the real services to the main window, runs it until it closes and
// releases everything once, when the window and the services go out of scope.
class CMonitorApp {
public:
    explicit CMonitorApp(std::string commandLine) : commandLine_(std::move(commandLine)) {}

    // Returns the exit status.
    int InitInstance();

private:
    std::string commandLine_;
};

}  // namespace lm
