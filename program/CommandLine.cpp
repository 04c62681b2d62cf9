// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/CommandLine.h"

#include "platform/NumberText.h"

#include <limits>

namespace lm {

// Strips at most one leading L or l as the launch flag before reading the number, so "L3" gives
// launch and entry 3, while a blank before the letter hides it.
CommandLine parseCommandLine(std::string_view text) {
    CommandLine result;
    if (!text.empty() && (text.front() == 'L' || text.front() == 'l')) {
        result.launch = true;
        text.remove_prefix(1);
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    result.entryNumber = static_cast<std::int32_t>(decimalHeldWithin(text, -kLimit, kLimit));
    return result;
}

}  // namespace lm
