// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/DateWords.h"

#include "history/ZoneTime.h"

namespace lm {

namespace {

// Turns a date word or an ISO date into a span of UTC milliseconds that leaves its end out. The
// bounds are built from local calendar fields and converted one by one, so a day on which the
// clocks change keeps its true length.
constexpr int kTmYearBase = 1900;

// Digits only, without sign or blank. The caller passes at most 4, so the value cannot overflow.
std::optional<int> number(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<DaySpan> parseDateWords(std::string_view text, std::int64_t nowMs) {
    const std::tm now = localTimeOf(nowMs);
    const int year = now.tm_year + kTmYearBase;
    const int month = now.tm_mon + 1;
    // Here and below, fields may run out of range and utcOfLocal has to carry them: day 32 after
    // 31 March, month 13 in December, month 0 for last-month in January.
    if (text == "today") return DaySpan{utcOfLocal(year, month, now.tm_mday), utcOfLocal(year, month, now.tm_mday + 1)};
    if (text == "this-month") return DaySpan{utcOfLocal(year, month, 1), utcOfLocal(year, month + 1, 1)};
    if (text == "last-month") return DaySpan{utcOfLocal(year, month - 1, 1), utcOfLocal(year, month, 1)};

    // The length is tested first, which makes the indexing and the substr calls below valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> y = number(text.substr(0, 4));
    const std::optional<int> m = number(text.substr(5, 2));
    const std::optional<int> d = number(text.substr(8, 2));
    // The month is checked before daysInMonth is asked about it.
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m)) return std::nullopt;
    return DaySpan{utcOfLocal(*y, *m, *d), utcOfLocal(*y, *m, *d + 1)};
}

}  // namespace lm
