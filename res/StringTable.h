// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

inline constexpr int kTitleLimit = 63;

// String resource id, cut to limit characters; empty for an unknown id.
std::string loadString(int id, int limit = kTitleLimit);

}  // namespace lm
