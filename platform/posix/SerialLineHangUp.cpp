// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SerialLineHangUp.h"

#include "platform/FileDescriptor.h"
#include "platform/posix/DeviceCarrierProbe.h"

#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/ioctl.h>

namespace lm {

// Hangs up a modem by clearing DTR on its port's device and setting it again from a step handed to
// the caller's timer. hangUp asks the carrier probe for the device path, opens it and clears the
// line through modemLines_. Each way out calls done once: with a text on failure, with an empty
// result once DTR is down.
SerialLineHangUp::SerialLineHangUp(const DeviceCarrierProbe& devices, Later later, ModemLinesCall modemLines)
    : devices_(devices), later_(std::move(later)), modemLines_(std::move(modemLines)) {}

int SerialLineHangUp::systemModemLines(int fd, unsigned long request, int lines) {
    return ::ioctl(fd, request, &lines);
}

void SerialLineHangUp::hangUp(const HangUpLine& line, Done done) {
    const std::string port = "COM" + std::to_string(line.portIndex + 1);
    const std::string& device = devices_.devicePath(line.portIndex);
    if (device.empty()) {
        done("There is no serial port " + port + " whose line could be ended.");
        return;
    }
    // Shared, so that the timer's step keeps the descriptor after hangUp returns; std::function
    // holds only what can be copied.
    auto fd = std::make_shared<FileDescriptor>(::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd->valid()) {
        done("The modem on " + port + " cannot be hung up: " + device +
             " cannot be opened: " + std::generic_category().message(errno) + ".");
        return;
    }
    if (modemLines_(fd->get(), TIOCMBIC, TIOCM_DTR) != 0) {
        done("The modem on " + port + " cannot be hung up: " + device +
             " does not let DTR drop: " + std::generic_category().message(errno) + ".");
        return;
    }
    // Held open for the second, so that the line stays dropped; then the port is as it was.
    later_(kDropMs, [fd, modemLines = modemLines_] {
        modemLines(fd->get(), TIOCMBIS, TIOCM_DTR);
        fd->close();
    });
    // Tells of the drop alone: done does not wait for DTR to be raised.
    done({});
}

}  // namespace lm
