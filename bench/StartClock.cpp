// Times a program from its start to the first open of a file, without tracing it: a tracer
// stops the program at every traced call and so adds to the very time it measures.
//   start_clock FILE PROGRAM [ARGUMENT...]
// Prints the milliseconds from just before the program is spawned to the moment inotify reports
// FILE opened, then kills the program: what it does after that moment is not its start-up.
// Status 1 when FILE is not opened within ten seconds.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kWaitMs = 10000;

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_clock FILE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, argv[1], IN_OPEN) < 0) {
        std::perror("start_clock: inotify");
        return 2;
    }
    const double start = nowMs();
    pid_t child = 0;
    if (const int error = posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ); error != 0) {
        errno = error;
        std::perror("start_clock: spawn");
        return 2;
    }
    pollfd ready{watch, POLLIN, 0};
    int got = 0;
    while ((got = poll(&ready, 1, kWaitMs)) < 0 && errno == EINTR) {
    }
    const double opened = nowMs();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != 1) {
        std::fprintf(stderr, "start_clock: %s was not opened\n", argv[1]);
        return 1;
    }
    std::printf("%.3f\n", opened - start);
    return 0;
}
