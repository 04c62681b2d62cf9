// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace lm {

// How the started program's window should first appear.
enum class ShowMode { Normal, Minimized, Hidden };

// One program to start: never through a shell, so nothing in it can start anything else.
struct LaunchRequest {
    std::string program;  // a path when it holds a "/", otherwise a name looked up along PATH
    std::vector<std::string> arguments;
    std::string workingDirectory;  // empty: this process's own
    ShowMode show = ShowMode::Normal;

    bool operator==(const LaunchRequest&) const = default;
};

// The outcome of a start, in the convention the launch messages are keyed by: above 32
// success, 0 out of memory, 2 file not found, 3 path not found, other small numbers other
// failures.
namespace launch_result {
inline constexpr int kOutOfMemory = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidProgram = 11;
// Longer than the system starts: a path beyond its length limits, arguments beyond its room.
inline constexpr int kCommandTooLong = 12;
inline constexpr int kStarted = 33;

inline bool succeeded(int result) { return result > 32; }
}  // namespace launch_result

// Starts a program detached from this one and returns at once.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual int start(const LaunchRequest& request) = 0;
};

}  // namespace lm
