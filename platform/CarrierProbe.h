// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace lm {

inline constexpr std::uint8_t kCarrierMask = 0x80;
// The carrier mode that reads the link state of a network interface instead of a serial port.
inline constexpr int kLinkCarrierMode = 2;

// Reads the Carrier Detect line of serial port portIndex (0 = COM1 .. 3 = COM4) without
// opening the port for use: mode 0 asks the system's modem-status service, mode 1 reads the
// modem status register, mode 2 reads the link of a network interface (portIndex unused), any
// other mode never sees a carrier.
class CarrierProbe {
public:
    virtual ~CarrierProbe() = default;
    // 0x80 when the carrier is present, 0 otherwise (also when the line cannot be read).
    virtual std::uint8_t probeCarrier(int carrierMode, int portIndex) = 0;
    // Why the last probe could not read the line; empty when it could.
    virtual std::string lastFailure() const = 0;
    // The device that mode 0 reads for the port; an empty path is the system's own device.
    virtual void setDevicePath(int portIndex, const std::string& path) = 0;
    // Reads the line once as a probe with that device would, without touching this probe's
    // devices or failure: why it cannot be read, or empty when it can.
    virtual std::string checkSource(int carrierMode, int portIndex, const std::string& devicePath) = 0;
};

}  // namespace lm
