// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MillisecondCounter.h"

namespace lm {

class FakeMillisecondCounter : public MillisecondCounter {
public:
    explicit FakeMillisecondCounter(std::uint32_t start = 0) : ms_(start) {}
    std::uint32_t nowMs() override { return ms_; }
    void set(std::uint32_t ms) { ms_ = ms; }
    void advance(std::uint32_t ms) { ms_ += ms; }  // wraps like the real counter

private:
    std::uint32_t ms_;
};

}  // namespace lm
