// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

// A failure that repeats, told when it starts and again only after a success in between.
class ToldOnce {
public:
    // Whether this outcome is to be told: a failure (a non-empty text) that starts now.
    bool startsFailing(const std::string& failure) {
        if (failure.empty()) {
            failing_ = false;
            return false;
        }
        if (failing_) return false;
        failing_ = true;
        return true;
    }

private:
    bool failing_ = false;
};

}  // namespace lm
