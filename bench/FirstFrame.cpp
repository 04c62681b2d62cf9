// SPDX-License-Identifier: GPL-3.0-or-later
// Times a program from its start to the first frame it draws on the X server, without tracing
// it: a tracer stops the program at every traced call and so adds to the very time it measures.
//   first_frame PROGRAM [ARGUMENT...]
// Prints the milliseconds from just before the program is spawned to the first DAMAGE report of
// a top-level window it has mapped, then kills the program: what it does after its first frame
// is not its start-up. Status 1 when no frame is drawn within ten seconds.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>

#include <poll.h>
#include <spawn.h>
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

struct FreeEvent {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "first_frame: no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    // The extension answers nothing before its version is asked.
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Every top-level window is made and mapped as a child of the root: without a window
    // manager, nothing reparents it.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &rootEvents));

    const double start = nowMs();
    pid_t child = 0;
    if (const int error = posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ); error != 0) {
        errno = error;
        std::perror("first_frame: spawn");
        return 2;
    }

    const std::uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::set<xcb_window_t> mapped;
    double drawn = -1;
    pollfd ready{xcb_get_file_descriptor(x), POLLIN, 0};
    while (drawn < 0 && nowMs() - start < kWaitMs) {
        Event event(xcb_poll_for_event(x));
        if (!event) {
            if (xcb_connection_has_error(x)) break;
            const int left = static_cast<int>(kWaitMs - (nowMs() - start));
            if (poll(&ready, 1, left > 0 ? left : 0) < 0 && errno != EINTR) break;
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, long before it can draw: the report cannot come too late.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x);
        } else if (type == XCB_MAP_NOTIFY) {
            mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window);
        } else if (type == damageNotify) {
            if (mapped.count(reinterpret_cast<xcb_damage_notify_event_t*>(event.get())->drawable)) drawn = nowMs();
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(x);
    if (drawn < 0) {
        std::fprintf(stderr, "first_frame: %s drew no frame\n", argv[1]);
        return 1;
    }
    std::printf("%.3f\n", drawn - start);
    return 0;
}
