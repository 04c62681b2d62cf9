// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SignalExitBridge.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace lm {
namespace {

// Carries an exit signal from the handler to ordinary code: the constructor opens the pipe and
// installs the handler, the handler writes to the pipe, and the notifier has the event loop call
// drain(), which runs the callback once. The pipe is global because a handler receives no object
// pointer, so only one bridge can exist at a time.
constexpr std::array kExitSignals{SIGTERM, SIGINT, SIGHUP};

int gPipe[2] = {-1, -1};

extern "C" void onExitSignal(int) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

SignalExitBridge::SignalExitBridge(std::function<void()> onFirstSignal, QObject* parent)
    : QObject(parent), onFirstSignal_(std::move(onFirstSignal)) {
    // Non-blocking, so the handler cannot stall on a full pipe and drain() stops at an empty one.
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalExitBridge::drain);
    struct sigaction action {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kExitSignals) sigaction(signal, &action, nullptr);
}

SignalExitBridge::~SignalExitBridge() {
    if (!notifier_) return;
    // The program is ending: a late signal must not turn its exit status into a failure.
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    // Comes before the close, so no later signal writes to a closed descriptor.
    for (int signal : kExitSignals) sigaction(signal, &action, nullptr);
    delete notifier_;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void SignalExitBridge::drain() {
    char bytes[16];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (fired_) return;
    fired_ = true;
    onFirstSignal_();
}

}  // namespace lm
