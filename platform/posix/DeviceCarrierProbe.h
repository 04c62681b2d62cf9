#pragma once

#include "platform/CarrierProbe.h"
#include "platform/posix/ProbeFailure.h"
#include "platform/posix/ComPortTable.h"
#include "platform/FileDescriptor.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

namespace lm {

// The carrier of a serial port on this system. Mode 0 asks the tty driver for the modem lines
// (TIOCMGET) of the port's device; mode 1 reads the UART's modem status register through the
// I/O-port device. Either must be a character device or a regular file (a test's stand-in), and
// no open waits. Every probe of the modem lines opens and closes the tty again: holding a serial
// port open would keep the modem from hanging up when the dialler closes it. The I/O-port device
// stays open while mode 1 probes it, as an open and a close every second would be most of the
// program's idle cost; it is opened again after a read that fails. A file standing in for it is
// read through the descriptor first opened, so it is changed in place.
class DeviceCarrierProbe : public CarrierProbe {
public:
    // ioPortDevice: normally defaultIoPortDevice().
    DeviceCarrierProbe(const ComPortTable& ports, std::string ioPortDevice);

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
        TtyNotADevice,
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
    FileDescriptor ioPort_;
    std::array<std::string, kComPorts> devicePaths_;
    ProbeFailure<std::tuple<Step, int, int>> failure_;  // the step, the port and the error
};

}  // namespace lm
