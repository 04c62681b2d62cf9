// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CarrierProbe.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lm {

// Answers carrier probes from settable fields and records what it was asked: a test sets the
// answers first, then reads the recorded calls.
class FakeCarrierProbe : public CarrierProbe {
public:
    std::uint8_t probeCarrier(int carrierMode, int portIndex) override {
        lastMode = carrierMode;
        lastPort = portIndex;
        ++probes;
        // Other modes read 0 even while carrier is true, as in DeviceCarrierProbe. The port is not
        // checked: index 9 in mode 0 still reports the carrier.
        return (carrier && (carrierMode == 0 || carrierMode == 1)) ? kCarrierMask : 0;
    }
    std::string lastFailure() const override { return failure; }
    void setDevicePath(int portIndex, const std::string& path) override {
        // An empty path is stored as it is; no default device takes its place.
        if (portIndex >= 0 && portIndex < 4) devicePaths[static_cast<std::size_t>(portIndex)] = path;
    }
    std::string checkSource(int carrierMode, int portIndex, const std::string& devicePath) override {
        checks.push_back({carrierMode, portIndex, devicePath});
        return checkFailure ? checkFailure(carrierMode, portIndex, devicePath) : std::string{};
    }

    struct Check {
        int mode;
        int port;
        std::string device;
    };

    bool carrier = false;
    // Probing neither sets nor clears this, whatever carrier says.
    std::string failure;
    int lastMode = -1;
    int lastPort = -1;
    int probes = 0;
    std::array<std::string, 4> devicePaths;
    std::vector<Check> checks;
    // The answer of checkSource; none: every source can be read.
    std::function<std::string(int mode, int port, const std::string& device)> checkFailure;
};

}  // namespace lm
