// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SystemProcessLauncher.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lm {
namespace {

// Where the shell looks when PATH is not set.
constexpr const char* kFallbackPath = "/usr/bin:/bin";

SystemProcessLauncher::Plan failed(int result) {
    SystemProcessLauncher::Plan plan;
    plan.result = result;
    return plan;
}

// The launch result of a look at a file that failed: too long a name is the system's limit,
// anything else a file that is not there.
int lookupFailure(int error, int otherwise) {
    return error == ENAMETOOLONG ? launch_result::kCommandTooLong : otherwise;
}

std::string currentDirectory() {
    std::string directory(256, '\0');
    while (::getcwd(directory.data(), directory.size()) == nullptr) {
        if (errno != ERANGE) return {};
        directory.resize(directory.size() * 2);
    }
    directory.resize(directory.find('\0'));
    return directory;
}

// Absolute, so that the child's change of directory cannot move a relative path.
std::string absolute(const std::string& path) {
    if (path.starts_with('/')) return path;
    return currentDirectory() + "/" + path;
}

// The directory a path with a "/" names its file in: "/" for "/term".
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// 0 for a directory, else why it is none (ENOTDIR for another kind of file).
int directoryError(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The first executable file of that name along PATH; empty when there is none.
std::string findOnPath(const std::string& name) {
    const char* variable = std::getenv("PATH");
    std::string_view path = variable ? variable : kFallbackPath;
    while (!path.empty()) {
        const std::size_t colon = path.find(':');
        const std::string_view directory = path.substr(0, colon);
        path = colon == std::string_view::npos ? std::string_view() : path.substr(colon + 1);
        if (directory.empty()) continue;
        const std::string candidate = std::string(directory) + "/" + name;
        if (isExecutableFile(candidate)) return absolute(candidate);
    }
    return {};
}

int execFailure(int error) {
    switch (error) {
    case E2BIG:
    case ENAMETOOLONG: return launch_result::kCommandTooLong;
    case ENOMEM:
    case EAGAIN: return launch_result::kOutOfMemory;
    // Found and executable, yet not started: the system refused to run the file (a broken
    // interpreter line, an unknown format).
    default: return launch_result::kInvalidProgram;
    }
}

// Only async-signal-safe calls from here to exec: the child of a threaded program.
[[noreturn]] void reportAndExit(int pipe, int error) {
    [[maybe_unused]] const ssize_t written = ::write(pipe, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

SystemProcessLauncher::Plan SystemProcessLauncher::plan(const LaunchRequest& request) {
    const std::string& program = request.program;
    if (program.empty()) return failed(launch_result::kFileNotFound);

    Plan result;
    if (program.find('/') == std::string::npos) {
        if (program.size() > NAME_MAX) return failed(launch_result::kCommandTooLong);
        result.program = findOnPath(program);
        if (result.program.empty()) return failed(launch_result::kFileNotFound);
    } else {
        if (const int error = directoryError(directoryOf(program)))
            return failed(lookupFailure(error, launch_result::kPathNotFound));
        struct stat info {};
        if (::stat(program.c_str(), &info) != 0) return failed(lookupFailure(errno, launch_result::kFileNotFound));
        if (S_ISDIR(info.st_mode) || ::access(program.c_str(), X_OK) != 0) return failed(launch_result::kAccessDenied);
        result.program = absolute(program);
    }

    if (!request.workingDirectory.empty()) {
        if (const int error = directoryError(request.workingDirectory))
            return failed(lookupFailure(error, launch_result::kPathNotFound));
        result.workingDirectory = absolute(request.workingDirectory);
    }
    result.arguments = request.arguments;
    return result;
}

int SystemProcessLauncher::start(const LaunchRequest& request) {
    const Plan planned = plan(request);
    if (planned.result != launch_result::kStarted) return planned.result;

    // Everything the child needs is made before the fork.
    std::vector<char*> argv;
    argv.reserve(planned.arguments.size() + 2);
    argv.push_back(const_cast<char*>(planned.program.c_str()));
    for (const std::string& argument : planned.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const char* directory = planned.workingDirectory.empty() ? nullptr : planned.workingDirectory.c_str();

    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0) return execFailure(errno);
    FileDescriptor readEnd(pipe[0]);
    FileDescriptor writeEnd(pipe[1]);

    // Started from a child that ends at once, so the program is not ours to wait for: it goes
    // on when this one ends, in a session of its own.
    const pid_t child = ::fork();
    if (child < 0) return execFailure(errno);
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild < 0) reportAndExit(pipe[1], errno);
        if (grandchild > 0) ::_exit(0);
        ::setsid();
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Qt ignores SIGPIPE for itself; the program gets the default.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(SIGPIPE, &fallback, nullptr);
        if (directory && ::chdir(directory) != 0) reportAndExit(pipe[1], errno);
        ::execve(argv[0], argv.data(), environ);
        reportAndExit(pipe[1], errno);
    }
    writeEnd.close();
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Nothing comes through the pipe when the exec worked: it closed with the exec.
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(readEnd.get(), &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? execFailure(error) : launch_result::kStarted;
}

}  // namespace lm
