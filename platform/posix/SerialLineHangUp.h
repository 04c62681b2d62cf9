// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HangUp.h"

#include <cstdint>
#include <functional>

namespace lm {

class DeviceCarrierProbe;

// Ends a modem's call as a dialler does when it lets go of the line: DTR is dropped (TIOCMBIC)
// on the COM port's device, the one the carrier probe reads, for one second, and then raised
// again, so that the modem can dial again later. The device is opened without waiting and
// without becoming the controlling terminal, and held only for that second.
class SerialLineHangUp : public HangUp {
public:
    // Runs step once, ms later, without waiting here: the program's timer.
    using Later = std::function<void(std::uint32_t ms, std::function<void()> step)>;
    // Sets or clears modem lines, with the contract of ioctl(fd, TIOCMBIS or TIOCMBIC, &lines):
    // tests put in one that records the calls.
    using ModemLinesCall = std::function<int(int fd, unsigned long request, int lines)>;

    static constexpr std::uint32_t kDropMs = 1000;

    SerialLineHangUp(const DeviceCarrierProbe& devices, Later later, ModemLinesCall modemLines = systemModemLines);

    void hangUp(const HangUpLine& line, Done done) override;

    static int systemModemLines(int fd, unsigned long request, int lines);

private:
    const DeviceCarrierProbe& devices_;
    Later later_;
    ModemLinesCall modemLines_;
};

}  // namespace lm
