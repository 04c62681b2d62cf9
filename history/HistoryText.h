// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryRows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

// The texts the history's reports and exports are made of.

// ISO 8601 with the instant's own offset: "2024-03-15T14:03:22+01:00", and with milliseconds
// ("14:03:22.250+01:00") when withMilliseconds.
std::string isoTime(const LocalInstant& instant, bool withMilliseconds);
// The local date of an instant, "2024-03-15".
std::string isoDate(const LocalInstant& instant);
// Timewarrior's form of a UTC moment: "20240315T130322Z".
std::string compactUtcTime(std::int64_t utcMs);
// Hours, minutes and seconds, rounded to the nearest second: "0:05:07", "123:45:06".
std::string clockDuration(std::int64_t tenths);
// Seconds with their tenth: "307.0", "-0.5".
std::string secondsText(std::int64_t tenths);
// A title's bytes as UTF-8: kept where they are UTF-8 already, read as Latin-1 where not.
std::string utf8Title(std::string_view bytes);
// A JSON string literal, quotes included; the text is UTF-8.
std::string jsonString(std::string_view utf8);
// One CSV field as RFC 4180 writes it: quoted where it holds a comma, a quote or a line end.
std::string csvField(std::string_view text);

// A text made `width` wide with blanks after it (aligned left) or before it (aligned right).
std::string alignedLeft(std::string text, std::size_t width);
std::string alignedRight(const std::string& text, std::size_t width);

// Days since 1970-01-01 of a civil date, and back; month 1 to 12.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

}  // namespace lm
