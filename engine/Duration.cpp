// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Duration.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <limits>

namespace lm {

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr int kHourFieldWidth = 3;
constexpr int kFirstYear = 92;      // 1992, the year of day 0
constexpr int kFirstLeapBase = 93;  // leap days are counted from 1993 on
constexpr int kDaysPerYear = 365;
constexpr std::int16_t kJanuaryDays = 31;

// The text of field `index` (0 = before the first colon); empty when the text has fewer colons.
std::string_view fieldText(std::string_view text, int index) {
    for (int skipped = 0; skipped < index; ++skipped) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) return {};
        text.remove_prefix(colon + 1);
    }
    return text.substr(0, text.find(':'));
}

void appendTwoDigits(std::string& out, std::int64_t value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::int64_t wholeSeconds(Tenths tenths) {
    // 64-bit: the magnitude of the smallest 32-bit value does not fit 32 bits.
    const std::int64_t magnitude = tenths < 0 ? -static_cast<std::int64_t>(tenths) : tenths;
    const std::int64_t seconds = (magnitude + kTenthsPerSecond / 2) / kTenthsPerSecond;
    return tenths < 0 ? -seconds : seconds;
}

std::string formatDuration(Tenths tenths) {
    const std::int64_t signedSeconds = wholeSeconds(tenths);
    const std::int64_t seconds = signedSeconds < 0 ? -signedSeconds : signedSeconds;
    const std::int64_t h = seconds / kSecondsPerHour;
    const std::int64_t m = (seconds - kSecondsPerHour * h) / kSecondsPerMinute;
    const std::int64_t c = seconds - kSecondsPerHour * h - kSecondsPerMinute * m;

    std::string hours = std::to_string(h);
    if (hours.size() < 2) hours.insert(0, 1, '0');
    if (hours.size() < kHourFieldWidth) hours.insert(0, kHourFieldWidth - hours.size(), ' ');

    std::string out;
    out.reserve(hours.size() + 7);
    if (tenths < 0) out.push_back('-');
    out += hours;
    out.push_back(':');
    appendTwoDigits(out, m);
    out.push_back(':');
    appendTwoDigits(out, c);
    return out;
}

Tenths parseDuration(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);

    constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    // The hours are not held to 16 bits: formatDuration writes up to 59652 hours, and a
    // counter shown that way must read back as itself.
    const std::int64_t h = decimalHeldWithin(fieldText(text, 0), kInt32Min, kInt32Max);
    const std::int64_t m = decimalHeldWithin(fieldText(text, 1), kInt32Min, kInt32Max);
    const std::int64_t s = decimalHeldWithin(fieldText(text, 2), kInt32Min, kInt32Max);

    std::int64_t result = ((h * kSecondsPerMinute + m) * kSecondsPerMinute + s) * kTenthsPerSecond;
    if (negative) result = -result;
    // Saturate symmetrically, so that the negation of any result is a result again.
    return static_cast<Tenths>(std::clamp(result, -kInt32Max, kInt32Max));
}

std::int16_t dayNumber(const std::tm& localDate) {
    // 64-bit, so that no broken-down date can overflow; the day number itself is 16 bits.
    const std::int64_t y = localDate.tm_year;
    const std::int64_t days = (y - kFirstYear) * kDaysPerYear + (y - kFirstLeapBase) / 4 + localDate.tm_yday;
    return static_cast<std::int16_t>(days);
}

std::int16_t convertOldDay(std::int16_t value, const std::tm& today) {
    if (value < 0 || value >= kOldDayLimit) return value;
    std::tm date = today;
    if (value < kJanuaryDays) ++date.tm_year;
    date.tm_yday = value;
    return dayNumber(date);
}

}  // namespace lm
