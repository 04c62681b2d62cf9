// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/DateText.h"

#include <cctype>
#include <cstdio>

namespace lm {

namespace {

// Chooses a date style from a locale's short date pattern and writes dates and times.
// dateFormatFrom goes by the pattern's first characters and its length, without parsing the rest.
// dateText writes the styles with unpadded fields or a four-digit year itself and leaves the
// others to fixedWidthDateText, where each field has two digits.
constexpr std::string_view kDefaultPattern = "mm/dd/yy";
constexpr std::string_view kDefaultSeparator = ".";
constexpr std::size_t kShortPatternMax = 6;  // longer "M/D/..." patterns want the four-digit year
constexpr std::size_t kPaddedPatternMax = 8;

// The remainder also shortens a year counted from 1900: 124, for 2024, gives "24".
std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// The first character of a UTF-8 text: its lead byte and the continuation bytes after it.
std::string_view firstCharacter(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

}  // namespace

DateFormat dateFormatFrom(std::string_view shortDatePattern, std::string_view separator) {
    std::string pattern(shortDatePattern.empty() ? kDefaultPattern : shortDatePattern);
    // The tests below look for capitals, and the default pattern is in small letters too. The cast
    // is needed because toupper is undefined for negative char values.
    for (char& c : pattern) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    DateFormat format;
    // pattern[0] exists, since an empty pattern was replaced by the default.
    if (pattern[0] == 'Y') {
        format.style = DateStyle::YearMonthDay;
    } else if (pattern[0] == 'D') {
        format.style = DateStyle::DayMonthYear;
    } else if (pattern.size() > 1 && pattern[1] == '/') {
        // "M/D/YY" has 6 characters and gets the short year, "M/D/YYYY" has 8 and gets the long
        // one.
        format.style = pattern.size() > kShortPatternMax ? DateStyle::MonthDayLongYear : DateStyle::MonthDayShortYear;
    } else {
        // What matches no test above ends here: "MM/DD/YY" with 8 characters keeps two year
        // digits, "MM/DD/YYYY" with 10 gets four.
        format.style =
            pattern.size() > kPaddedPatternMax ? DateStyle::PaddedMonthDayLongYear : DateStyle::PaddedMonthDayYear;
    }
    // Takes a whole character, not a byte, so a multi-byte separator is not cut apart; of ". "
    // just the dot remains.
    format.separator = firstCharacter(separator.empty() ? kDefaultSeparator : separator);
    return format;
}

std::string dateText(const DateFormat& format, const std::tm& date) {
    const int month = date.tm_mon + 1;
    const int day = date.tm_mday;
    const std::string& sep = format.separator;
    const std::string fullYear = std::to_string(date.tm_year + 1900);
    switch (format.style) {
    case DateStyle::MonthDayShortYear:
        return std::to_string(month) + sep + std::to_string(day) + sep + twoDigits(date.tm_year);
    case DateStyle::MonthDayLongYear: return std::to_string(month) + sep + std::to_string(day) + sep + fullYear;
    case DateStyle::PaddedMonthDayLongYear: return twoDigits(month) + sep + twoDigits(day) + sep + fullYear;
    case DateStyle::PaddedMonthDayYear:
    case DateStyle::YearMonthDay:
    case DateStyle::DayMonthYear: break;
    }
    return fixedWidthDateText(format.style, sep, date);
}

// Styles not named in the switch come out as month, day and two-digit year, even those that
// dateText writes with a long year: 5 March 2024 with "/" gives "03/05/24".
std::string fixedWidthDateText(DateStyle style, std::string_view joiner, const std::tm& date) {
    const std::string month = twoDigits(date.tm_mon + 1);
    const std::string day = twoDigits(date.tm_mday);
    const std::string year = twoDigits(date.tm_year);
    const std::string sep(joiner);
    switch (style) {
    case DateStyle::YearMonthDay: return year + sep + month + sep + day;
    case DateStyle::DayMonthYear: return day + sep + month + sep + year;
    default: return month + sep + day + sep + year;
    }
}

// The joiner may be empty: 14:03:22 then becomes "140322".
std::string timeText(const std::tm& time, std::string_view joiner) {
    const std::string sep(joiner);
    return twoDigits(time.tm_hour) + sep + twoDigits(time.tm_min) + sep + twoDigits(time.tm_sec);
}

}  // namespace lm
