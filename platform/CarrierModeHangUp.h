// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CarrierProbe.h"
#include "platform/HangUp.h"

#include <string>

namespace lm {

// The hang-up the program asks: a network link goes to the link's way, a line whose carrier is
// read from a serial port to the port's; no other mode has a line to end.
class CarrierModeHangUp : public HangUp {
public:
    CarrierModeHangUp(HangUp& serial, HangUp& link) : serial_(serial), link_(link) {}

    void hangUp(const HangUpLine& line, Done done) override {
        if (line.carrierMode == kLinkCarrierMode) {
            link_.hangUp(line, std::move(done));
        } else if (line.carrierMode == 0 || line.carrierMode == 1) {
            serial_.hangUp(line, std::move(done));
        } else {
            done("Carrier mode " + std::to_string(line.carrierMode) + " reads no line that could be ended.");
        }
    }

private:
    HangUp& serial_;
    HangUp& link_;
};

}  // namespace lm
