// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace lm {

// How the date of a log record is written, chosen from the user's short date pattern.
enum class DateStyle {
    MonthDayShortYear,       // 5/7/97
    MonthDayLongYear,        // 5/7/1997
    PaddedMonthDayYear,      // 05/07/97
    PaddedMonthDayLongYear,  // 05/07/1997
    YearMonthDay,            // 97/05/07
    DayMonthYear,            // 07/05/97
};

struct DateFormat {
    DateStyle style = DateStyle::PaddedMonthDayYear;
    std::string separator = ".";  // one character, which may take several bytes
};

// Pattern in the letters d, M and y ("M/d/yy"); an empty pattern or separator takes the
// defaults "mm/dd/yy" and ".".
DateFormat dateFormatFrom(std::string_view shortDatePattern, std::string_view separator);

// The date in its own style, as the three-line layout writes it.
std::string dateText(const DateFormat& format, const std::tm& date);
// Always two digits per field, in month-day-year order unless the style puts the year or the
// day first; the fields joined by `joiner` (the separator, or nothing for the data layout).
std::string fixedWidthDateText(DateStyle style, std::string_view joiner, const std::tm& date);
// HH:MM:SS, 24-hour.
std::string timeText(const std::tm& time, std::string_view joiner = ":");

}  // namespace lm
