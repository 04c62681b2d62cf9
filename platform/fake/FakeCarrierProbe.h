#pragma once

#include "CarrierProbe.h"

namespace lm {

class FakeCarrierProbe : public CarrierProbe {
public:
    std::uint8_t probeCarrier(int carrierMode, int portIndex) override {
        lastMode = carrierMode;
        lastPort = portIndex;
        ++probes;
        return (carrier && (carrierMode == 0 || carrierMode == 1)) ? kCarrierMask : 0;
    }
    std::string lastFailure() const override { return failure; }

    bool carrier = false;
    std::string failure;
    int lastMode = -1;
    int lastPort = -1;
    int probes = 0;
};

}  // namespace lm
