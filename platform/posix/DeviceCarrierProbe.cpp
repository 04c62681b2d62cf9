// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/DeviceCarrierProbe.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace lm {

namespace {

constexpr const char* kIoPortDeviceVariable = "LINKMETER_IOPORT_DEVICE";
constexpr const char* kIoPortDevice = "/dev/port";
constexpr const char* kSerialDevicePrefix = "/dev/ttyS";

std::string defaultSerialDevice(int portIndex) { return kSerialDevicePrefix + std::to_string(portIndex); }

// Never waits: a tty would wait for its carrier, a FIFO for a writer, and a probe that waits
// freezes the window and keeps a signal from ending the program. Never becomes the
// controlling terminal either.
FileDescriptor openDevice(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// The I/O-port device or a file standing in for it; not a FIFO, a socket or a directory, which
// may open but cannot answer.
bool isDeviceOrFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (S_ISCHR(info.st_mode) || S_ISREG(info.st_mode));
}

// Whether the system's entry of character device `number` names the tty class as its
// subsystem: charDevices/M:m/subsystem links to .../class/tty. On the stack: the probe runs
// every second and allocates nothing.
bool driverIsTty(const std::string& charDevices, dev_t number) {
    constexpr std::string_view kTtyClass = "/class/tty";
    char entry[PATH_MAX];
    const int length =
        std::snprintf(entry, sizeof entry, "%s/%u:%u/subsystem", charDevices.c_str(), ::major(number), ::minor(number));
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof entry) return false;
    char target[PATH_MAX];
    const ssize_t got = ::readlink(entry, target, sizeof target);
    if (got <= 0 || static_cast<std::size_t>(got) >= sizeof target) return false;
    return std::string_view(target, static_cast<std::size_t>(got)).ends_with(kTtyClass);
}

}  // namespace

DeviceCarrierProbe::DeviceCarrierProbe(const ComPortTable& ports, std::string ioPortDevice, std::string charDevices)
    : ports_(ports), ioPortDevice_(std::move(ioPortDevice)), charDevices_(std::move(charDevices)) {
    for (int i = 0; i < kComPorts; ++i) setDevicePath(i, {});
}

std::string DeviceCarrierProbe::defaultIoPortDevice() {
    const char* configured = std::getenv(kIoPortDeviceVariable);
    return configured && *configured ? configured : kIoPortDevice;
}

void DeviceCarrierProbe::setDevicePath(int portIndex, const std::string& path) {
    if (portIndex < 0 || portIndex >= kComPorts) return;
    devicePaths_[static_cast<std::size_t>(portIndex)] = path.empty() ? defaultSerialDevice(portIndex) : path;
}

const std::string& DeviceCarrierProbe::devicePath(int portIndex) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    if (portIndex < 0 || portIndex >= kComPorts) return none;
    return devicePaths_[static_cast<std::size_t>(portIndex)];
}

std::uint8_t DeviceCarrierProbe::probeCarrier(int carrierMode, int portIndex) {
    // Any mode but 1 gives the I/O-port device back; closing is harmless when none is open.
    if (carrierMode != 1) ioPort_.close();
    if (carrierMode != 0 && carrierMode != 1) return succeed(0);  // such a mode never sees a carrier
    if (portIndex < 0 || portIndex >= kComPorts) return fail(Step::NoSuchPort, portIndex, 0);
    return carrierMode == 0 ? probeModemLines(portIndex) : probeStatusRegister(portIndex);
}

std::string DeviceCarrierProbe::checkSource(int carrierMode, int portIndex, const std::string& devicePath) {
    // A probe of its own, with the same ports and devices but no failure remembered.
    DeviceCarrierProbe trial(ports_, ioPortDevice_, charDevices_);
    trial.devicePaths_ = devicePaths_;
    trial.setDevicePath(portIndex, devicePath);
    trial.probeCarrier(carrierMode, portIndex);
    return trial.lastFailure();
}

// Only a tty is opened: opening another device can act on it (/dev/watchdog arms a watchdog),
// with root's rights where the UART register is read. What the device is comes from its node
// and the system's list before the open; the open must then reach that same device.
std::uint8_t DeviceCarrierProbe::probeModemLines(int portIndex) {
    const std::string& path = devicePath(portIndex);
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0) return fail(Step::OpenTty, portIndex, errno);
    if (!S_ISCHR(node.st_mode)) return fail(Step::TtyNotACharacterDevice, portIndex, 0);
    if (!driverIsTty(charDevices_, node.st_rdev)) return fail(Step::NotATty, portIndex, 0);
    const FileDescriptor fd = openDevice(path);
    if (!fd.valid()) return fail(Step::OpenTty, portIndex, errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != node.st_rdev) {
        return fail(Step::NotATty, portIndex, 0);
    }
    int lines = 0;
    if (::ioctl(fd.get(), TIOCMGET, &lines) < 0) return fail(Step::ModemStatus, portIndex, errno);
    return succeed((lines & TIOCM_CD) != 0 ? kCarrierMask : std::uint8_t{0});
}

std::uint8_t DeviceCarrierProbe::probeStatusRegister(int portIndex) {
    if (!ioPort_.valid()) {
        ioPort_ = openDevice(ioPortDevice_);
        if (!ioPort_.valid()) return fail(Step::OpenIoPort, portIndex, errno);
        if (!isDeviceOrFile(ioPort_.get())) {
            // Closed before returning, since a descriptor left valid would let the next probe skip
            // this check.
            ioPort_.close();
            return fail(Step::IoPortNotADevice, portIndex, 0);
        }
    }
    unsigned char status = 0;
    // The offset goes with the call, so one open descriptor serves every port and keeps no
    // position between reads. COM1 at 0x3F8 is read at 0x3F8 + 6 = 0x3FE, which is byte 1022.
    const ssize_t got = ::pread(ioPort_.get(), &status, 1, static_cast<off_t>(ports_.modemStatusAddress(portIndex)));
    if (got <= 0) {
        // Saved first, because close() may overwrite errno.
        const int error = got < 0 ? errno : 0;
        // Makes the next probe in mode 1 open the device afresh instead of reading again through a
        // descriptor that failed.
        ioPort_.close();
        return got < 0 ? fail(Step::Read, portIndex, error) : fail(Step::ShortRead, portIndex, 0);
    }
    return succeed(static_cast<std::uint8_t>(status & kCarrierMask));
}

// Clears the failure on every good probe, so that the same one coming back later counts as a new
// start of failing.
std::uint8_t DeviceCarrierProbe::succeed(std::uint8_t status) {
    failure_.clear();
    return status;
}

std::uint8_t DeviceCarrierProbe::fail(Step step, int portIndex, int error) {
    if (!failure_.changesTo(step, portIndex, error)) return 0;

    const std::string port = "COM" + std::to_string(portIndex + 1);
    const std::string reason = error != 0 ? ": " + std::generic_category().message(error) : std::string();
    switch (step) {
    case Step::NoSuchPort:
        failure_.text = "There is no serial port " + port + "; the carrier is read on COM1 to COM4 only.";
        break;
    case Step::OpenTty:
    case Step::OpenIoPort: {
        const std::string& device = step == Step::OpenTty ? devicePath(portIndex) : ioPortDevice_;
        failure_.text = "The carrier of " + port + " cannot be read: " + device + " cannot be opened" + reason + ".";
        if (error == EACCES || error == EPERM) failure_.text += " This user may not read " + device + ".";
        break;
    }
    case Step::IoPortNotADevice:
        failure_.text = "The carrier of " + port + " cannot be read: " + ioPortDevice_ +
                        " is neither a character device nor a regular file.";
        break;
    case Step::TtyNotACharacterDevice:
        failure_.text = "The carrier of " + port + " cannot be read: " + devicePath(portIndex) +
                        " is not a character device, so it is not opened.";
        break;
    case Step::NotATty:
        failure_.text = "The carrier of " + port + " cannot be read: " + devicePath(portIndex) +
                        " is not a serial port (its driver is no tty), so it is not opened.";
        break;
    case Step::ModemStatus:
        failure_.text = "The carrier of " + port + " cannot be read: " + devicePath(portIndex) +
                        " reports no modem lines" + reason + ".";
        break;
    case Step::Read:
        failure_.text = "The carrier of " + port + " cannot be read from " + ioPortDevice_ + reason + ".";
        break;
    case Step::ShortRead:
        failure_.text = "The carrier of " + port + " cannot be read: " + ioPortDevice_ + " has no byte at offset " +
                        std::to_string(ports_.modemStatusAddress(portIndex)) + ".";
        break;
    }
    return 0;
}

}  // namespace lm
