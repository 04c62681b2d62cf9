// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace lm {

// The commands that run without a display (program/ProgramCommand.h), on the settings file of
// this executable, with the system's clock and the locale's first weekday and date order.
// Nothing here needs a display, a window system or the session bus. Returns the exit status.
int runCommand(const std::vector<std::string>& args, const char* argv0);

}  // namespace lm
