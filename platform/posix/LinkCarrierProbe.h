// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CarrierProbe.h"
#include "platform/posix/ProbeFailure.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace lm {

inline constexpr const char* kSysfsNetClassDir = "/sys/class/net";

// The carrier of a network link (a PPP, mobile broadband, USB or tunnel interface): read from
// <netClassDir>/<name>/operstate, and from its "carrier" where the state is "unknown", as any
// user may, with no device opened. "up", or "unknown" with carrier 1, is a carrier; every other
// state is none. An interface that does not exist, a name that is none and a state that cannot
// be read are none too, with the reason in lastFailure().
class LinkCarrierProbe : public CarrierProbe {
public:
    // netClassDir: normally kSysfsNetClassDir; tests give a directory laid out like it.
    explicit LinkCarrierProbe(std::string netClassDir);

    // The interface is the one this text names at each probe, so that an edited setting is
    // followed at once; the text must outlive the probing. Until then no interface is named.
    void followInterface(const std::string& name) { name_ = &name; }

    // Mode kLinkCarrierMode reads the link; any other mode never sees a carrier.
    std::uint8_t probeCarrier(int carrierMode, int portIndex) override;
    std::string lastFailure() const override { return failure_.text; }
    // A link has no device of a serial port: nothing to set.
    void setDevicePath(int /*portIndex*/, const std::string& /*path*/) override {}
    // Reads the link of interface devicePath once, without touching this probe's name or
    // failure: why it cannot be read, or empty when it can (and for any other mode).
    std::string checkSource(int carrierMode, int portIndex, const std::string& devicePath) override;
    // Raised each time the probe starts failing, or fails for another reason than before.
    std::uint32_t failureSerial() const { return failure_.serial(); }

private:
    enum class Step : std::uint8_t { NoName, BadName, Absent, Unreadable };

    std::uint8_t probeLink();
    void followName();
    std::uint8_t succeed(std::uint8_t status);
    std::uint8_t fail(Step step, int error);

    std::string netClassDir_;
    const std::string* name_ = nullptr;
    // The name the paths below were made for: they are made again only when it changes.
    std::string pathsName_;
    std::string operstatePath_;
    std::string carrierPath_;
    ProbeFailure<std::tuple<Step, int, std::string>> failure_;  // the step, the error and the name
};

}  // namespace lm
