// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <string>

namespace lm {

// A figure as the main window's boxes show it: a negative figure as its magnitude, hours below
// 100 after a space that keeps the colons in place.
std::string figureText(Tenths tenths);

// The same figure without that space, for a text where it follows a word.
std::string shownDuration(Tenths tenths);

// That text without its seconds ("00:05"), for a text that should change once a minute.
std::string shownMinutes(Tenths tenths);

}  // namespace lm
