// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RegionalSettings.h"

#include <string>
#include <utility>

namespace lm {

// Hands back a date pattern and separator held in memory; set() replaces both together, and later
// reads see the new pair.
class FakeRegionalSettings : public RegionalSettings {
public:
    // Empty texts are kept as given, which plays a system with no usable value.
    FakeRegionalSettings(std::string pattern = "M/d/yy", std::string separator = "/")
        : pattern_(std::move(pattern)), separator_(std::move(separator)) {}
    std::string shortDatePattern() const override { return pattern_; }
    std::string dateSeparator() const override { return separator_; }
    void set(std::string pattern, std::string separator) {
        pattern_ = std::move(pattern);
        separator_ = std::move(separator);
    }

private:
    std::string pattern_;
    std::string separator_;
};

}  // namespace lm
