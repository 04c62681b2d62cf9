// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CarrierProbe.h"

#include <string>

namespace lm {

// The probe the program asks: each probe goes to the source its carrier mode names, the
// network link for kLinkCarrierMode and the serial port for every other mode (which answers
// "no carrier" for the modes it does not know). The failure is the one of the source asked last.
class CarrierModeProbe : public CarrierProbe {
public:
    CarrierModeProbe(CarrierProbe& serial, CarrierProbe& link) : serial_(serial), link_(link) {}

    std::uint8_t probeCarrier(int carrierMode, int portIndex) override {
        last_ = carrierMode == kLinkCarrierMode ? &link_ : &serial_;
        return last_->probeCarrier(carrierMode, portIndex);
    }
    std::string lastFailure() const override { return last_->lastFailure(); }
    // Devices belong to the serial ports; a link has none.
    void setDevicePath(int portIndex, const std::string& path) override { serial_.setDevicePath(portIndex, path); }
    std::string checkSource(int carrierMode, int portIndex, const std::string& devicePath) override {
        return (carrierMode == kLinkCarrierMode ? link_ : serial_).checkSource(carrierMode, portIndex, devicePath);
    }

private:
    CarrierProbe& serial_;
    CarrierProbe& link_;
    CarrierProbe* last_ = &serial_;
};

}  // namespace lm
