// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace lm {

// The program's own command line: an optional launch flag "L" or "l", then an optional entry
// number counted from 1 (leading blanks skipped, a sign accepted, reading stops at the first
// non-digit). A number too large for 32 bits is held at the 32-bit limit.
struct CommandLine {
    bool launch = false;
    std::int32_t entryNumber = 0;
};

CommandLine parseCommandLine(std::string_view text);

}  // namespace lm
