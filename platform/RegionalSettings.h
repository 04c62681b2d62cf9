// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

// The user's short date pattern in the letters d, M and y (as "M/d/yy") and its separator.
// An empty text means no usable value: the caller applies its own default.
class RegionalSettings {
public:
    virtual ~RegionalSettings() = default;
    virtual std::string shortDatePattern() const = 0;
    virtual std::string dateSeparator() const = 0;
};

}  // namespace lm
