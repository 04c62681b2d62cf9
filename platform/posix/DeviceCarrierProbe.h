// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CarrierProbe.h"
#include "platform/FileDescriptor.h"
#include "platform/posix/ComPortTable.h"
#include "platform/posix/ProbeFailure.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

namespace lm {

// The carrier of a serial port on this system. Mode 0 asks the tty driver for the modem lines
// (TIOCMGET) of the port's device, which must be a character device whose driver the system
// lists as a tty (below /sys/dev/char); any other device is not opened at all. Mode 1 reads the
// UART's modem status register through the I/O-port device, a character device or a regular
// file (a test's stand-in). No open waits. Every probe of the modem lines opens and closes the tty again: holding a serial
// port open would keep the modem from hanging up when the dialler closes it. The I/O-port device
// stays open while mode 1 probes it, as an open and a close every second would be most of the
// program's idle cost; it is opened again after a read that fails. A file standing in for it is
// read through the descriptor first opened, so it is changed in place.
class DeviceCarrierProbe : public CarrierProbe {
public:
    // ioPortDevice: normally defaultIoPortDevice(); charDevices: where the system lists its
    // character devices by number, normally kCharDevices.
    DeviceCarrierProbe(const ComPortTable& ports, std::string ioPortDevice, std::string charDevices = kCharDevices);
    static constexpr const char* kCharDevices = "/sys/dev/char";

    // $LINKMETER_IOPORT_DEVICE, or "/dev/port" when it is unset or empty.
    static std::string defaultIoPortDevice();
    // The device of COM(portIndex + 1) for mode 0; an empty path restores "/dev/ttyS{portIndex}".
    void setDevicePath(int portIndex, const std::string& path) override;
    const std::string& devicePath(int portIndex) const;

    std::uint8_t probeCarrier(int carrierMode, int portIndex) override;
    std::string lastFailure() const override { return failure_.text; }
    std::string checkSource(int carrierMode, int portIndex, const std::string& devicePath) override;
    // Raised each time the probe starts failing, or fails for another reason than before:
    // a window that remembers the number it has shown tells the user about each failure once.
    std::uint32_t failureSerial() const { return failure_.serial(); }

private:
    enum class Step : std::uint8_t {
        NoSuchPort,
        OpenTty,
        OpenIoPort,
        TtyNotACharacterDevice,
        NotATty,
        IoPortNotADevice,
        ModemStatus,
        Read,
        ShortRead,
    };

    std::uint8_t probeModemLines(int portIndex);
    std::uint8_t probeStatusRegister(int portIndex);
    std::uint8_t succeed(std::uint8_t status);
    std::uint8_t fail(Step step, int portIndex, int error);

    ComPortTable ports_;
    std::string ioPortDevice_;
    std::string charDevices_;
    FileDescriptor ioPort_;
    std::array<std::string, kComPorts> devicePaths_;
    ProbeFailure<std::tuple<Step, int, int>> failure_;  // the step, the port and the error
};

}  // namespace lm
