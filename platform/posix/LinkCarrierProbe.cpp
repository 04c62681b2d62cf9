// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/LinkCarrierProbe.h"

#include "platform/FirstLine.h"
#include "platform/NetworkInterfaceName.h"

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace lm {

namespace {

// Room for the longest state ("lowerlayerdown") and its line end.
constexpr std::size_t kAttributeBuffer = 32;

using Attribute = FirstLine<kAttributeBuffer>;

// The interface is not there (never was, or went away with its connection).
bool isAbsent(int error) { return error == ENOENT || error == ENOTDIR || error == ENODEV || error == ENXIO; }

}  // namespace

LinkCarrierProbe::LinkCarrierProbe(std::string netClassDir) : netClassDir_(std::move(netClassDir)) {}

std::uint8_t LinkCarrierProbe::probeCarrier(int carrierMode, int /*portIndex*/) {
    if (carrierMode != kLinkCarrierMode) return succeed(0);
    return probeLink();
}

std::string LinkCarrierProbe::checkSource(int carrierMode, int portIndex, const std::string& devicePath) {
    if (carrierMode != kLinkCarrierMode) return {};
    LinkCarrierProbe trial(netClassDir_);
    trial.followInterface(devicePath);
    trial.probeCarrier(carrierMode, portIndex);
    return trial.lastFailure();
}

void LinkCarrierProbe::followName() {
    // Called only for a name that is not empty, so the empty name the probe starts with never
    // stands for paths made.
    if (*name_ == pathsName_) return;
    pathsName_ = *name_;
    const std::string directory = netClassDir_ + "/" + pathsName_ + "/";
    operstatePath_ = directory + "operstate";
    carrierPath_ = directory + "carrier";
}

std::uint8_t LinkCarrierProbe::probeLink() {
    if (!name_ || name_->empty()) return fail(Step::NoName, 0);
    if (!isNetworkInterfaceName(*name_)) return fail(Step::BadName, 0);
    followName();

    const Attribute state = readFirstLine<kAttributeBuffer>(operstatePath_.c_str());
    if (state.error != 0) return fail(isAbsent(state.error) ? Step::Absent : Step::Unreadable, state.error);
    if (state.value() == "up") return succeed(kCarrierMask);
    if (state.value() != "unknown") return succeed(0);
    // Links without a state of their own (PPP, tunnels) say "unknown" and tell the carrier
    // apart; a carrier that cannot be read (the link is set down, or has just gone) is none.
    const Attribute carrier = readFirstLine<kAttributeBuffer>(carrierPath_.c_str());
    return succeed(carrier.error == 0 && carrier.value() == "1" ? kCarrierMask : std::uint8_t{0});
}

std::uint8_t LinkCarrierProbe::succeed(std::uint8_t status) {
    failure_.clear();
    return status;
}

std::uint8_t LinkCarrierProbe::fail(Step step, int error) {
    static const std::string none;
    const std::string& name = name_ ? *name_ : none;
    if (!failure_.changesTo(step, error, name)) return 0;

    switch (step) {
    case Step::NoName: failure_.text = "No network interface is named for the carrier."; break;
    case Step::BadName:
        failure_.text = "\"" + name + "\" is no network interface name (at most " +
                        std::to_string(kMaxInterfaceNameBytes) +
                        " bytes, no \"/\", not \".\" or \"..\"): no carrier is read.";
        break;
    case Step::Absent:
        failure_.text = "The network interface " + name + " does not exist: it reads as no carrier.";
        break;
    case Step::Unreadable:
        failure_.text = "The link state of the network interface " + name +
                        " cannot be read: " + std::generic_category().message(error) + ".";
        break;
    }
    return 0;
}

}  // namespace lm
