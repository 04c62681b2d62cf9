// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace lm {

// The line to end: where its carrier is read from.
struct HangUpLine {
    int carrierMode = 0;
    int portIndex = 0;          // the serial port, 0 = COM1, for the modes that read one
    std::string linkInterface;  // the network interface, for the link mode
};

// Ends a line the way that fits it, without waiting: the answer comes later, once. The line's
// carrier tells whether it really ended; the answer only says whether the request was taken.
class HangUp {
public:
    // Why the line could not be asked to end; empty when it was.
    using Done = std::function<void(const std::string& failure)>;

    virtual ~HangUp() = default;
    virtual void hangUp(const HangUpLine& line, Done done) = 0;
};

}  // namespace lm
