// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lm {

// The local days a date of the command line names, from its first day up to the day after
// its last, as UTC milliseconds: "2024-03-15" one day, "today", "this-month" and "last-month"
// as of `nowMs`. Empty for any other text, and for a date no calendar has.
struct DaySpan {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
};

std::optional<DaySpan> parseDateWords(std::string_view text, std::int64_t nowMs);

}  // namespace lm
