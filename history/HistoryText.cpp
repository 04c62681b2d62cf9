// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryText.h"

#include <cstdio>

namespace lm {

namespace {

// Turns instants, durations, titles and fields into the strings that reports and exports print. A
// time is shifted to local milliseconds, split by civilOf into day and time of day, and the day
// becomes a date through civilFromDays. Durations come in as tenths of a second. The functions
// share no state, and the offset comes with the instant rather than from the system's time zone.
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kTenthsPerSecond64 = 10;

// Rounds down for a positive b, where plain division rounds towards zero: floorDiv(-1, 86400000)
// is -1, so a moment before 1970 falls on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

struct Civil {
    int year, month, day, hour, minute, second, millisecond;
};

Civil civilOf(std::int64_t localMs) {
    const std::int64_t days = floorDiv(localMs, kSecondsPerDay * kMsPerSecond);
    // Never negative, thanks to floorDiv: localMs -1 gives day -1 and 86399999, which is
    // 23:59:59.999 on 1969-12-31.
    const std::int64_t msOfDay = localMs - days * kSecondsPerDay * kMsPerSecond;
    Civil c{};
    civilFromDays(days, c.year, c.month, c.day);
    const auto secondsOfDay = static_cast<int>(msOfDay / kMsPerSecond);
    c.hour = secondsOfDay / 3600;
    c.minute = secondsOfDay / 60 % 60;
    c.second = secondsOfDay % 60;
    c.millisecond = static_cast<int>(msOfDay % kMsPerSecond);
    return c;
}

// The length of a valid UTF-8 sequence at the front of bytes, or 0.
std::size_t utf8SequenceLength(std::string_view bytes) {
    // Reads the first byte unchecked, so bytes must not be empty; isUtf8 sees to that.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    // The smallest value that needs this length. A longer form than needed is refused: C0 80
    // decodes to 0, below 0x80.
    unsigned minimum = 0;
    unsigned value = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return 0;
        value = value << 6 | (next & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < minimum || value > 0x10FFFF || surrogate ? 0 : length;
}

bool isUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    // The days before a month counted from March: 0 for March, (153 + 2) / 5 = 31 for April.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 days make 400 years, and 719468 lie between 0000-03-01 and 1970-01-01, so that
    // 1970-01-01 gives 0.
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399; without the last term it would be 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The month counted from March: 0 is March, 10 January, 11 February.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::string isoTime(const LocalInstant& instant, bool withMilliseconds) {
    const Civil c = civilOf(instant.utcMs + std::int64_t{instant.offsetSeconds} * kMsPerSecond);
    // The sign is written apart from the magnitude, so that -1800 gives "-00:30" although its
    // hours are 0.
    const int offsetMinutes = (instant.offsetSeconds < 0 ? -instant.offsetSeconds : instant.offsetSeconds) / 60;
    char text[64];
    int used = std::snprintf(
        text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    if (withMilliseconds)
        used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), ".%03d", c.millisecond);
    std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "%c%02d:%02d",
                  instant.offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::string isoDate(const LocalInstant& instant) { return isoTime(instant, false).substr(0, 10); }

std::string compactUtcTime(std::int64_t utcMs) {
    const Civil c = civilOf(utcMs);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return text;
}

std::string clockDuration(std::int64_t tenths) {
    const bool negative = tenths < 0;
    const std::int64_t magnitude = negative ? -tenths : tenths;
    // Half a second is added before the division: 3004 tenths give 300 seconds, 3005 give 301.
    const std::int64_t seconds = (magnitude + kTenthsPerSecond64 / 2) / kTenthsPerSecond64;
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld:%02lld:%02lld", negative ? "-" : "",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

std::string secondsText(std::int64_t tenths) {
    // The sign is kept apart because the whole seconds of -5 tenths are 0 and would lose it; the
    // result is "-0.5".
    const bool negative = tenths < 0;
    const std::int64_t magnitude = negative ? -tenths : tenths;
    return (negative ? "-" : "") + std::to_string(magnitude / kTenthsPerSecond64) + "." +
           std::to_string(magnitude % kTenthsPerSecond64);
}

std::string utf8Title(std::string_view bytes) {
    // One bad sequence makes the whole title Latin-1; the two readings are not mixed within a
    // title.
    if (isUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // A byte from 0x80 up becomes two: 0xE9 is written as C3 A9.
            out += static_cast<char>(0xC0 | byte >> 6);
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // would be escaped as control characters instead of passing through.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string alignedLeft(std::string text, std::size_t width) {
    // Width counts bytes; a longer text is kept whole.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string alignedRight(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // A quote inside the field is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace lm
