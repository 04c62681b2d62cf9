// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/LimitWatch.h"

#include <array>

namespace lm {

// The four limits by their LimitKind, as the window and the desktop name them.
struct LimitCaption {
    const char* caption;
    Tenths ConnectionEntry::*threshold;
};

inline constexpr std::array<LimitCaption, kLimitKinds> kLimitCaptions{{
    {"Total Time", &ConnectionEntry::warnTotal},
    {"Prime Time", &ConnectionEntry::warnPrime},
    {"Session Time", &ConnectionEntry::warnSession},
    {"Today Time", &ConnectionEntry::warnToday},
}};

}  // namespace lm
