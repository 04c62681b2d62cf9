// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/Options.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace lm {

class LocalClock;

// What the connection sheet's pages edit: a copy of the entry with its title, and beside them
// what the sheet shows of the program, the all-days option and the session time. The copy
// holds its durations as the pages show them, to the second, so that OK stores the same from a
// page that was never shown; the reset's time, weekday or day is the text the Resets page
// shows, read back by the mode chosen there (-1: none).
struct EntrySheetValues {
    bool isNewEntry = false;
    int entryNumber = 1;
    std::string title;
    ConnectionEntry entry;
    std::int16_t allDaysSame = 0;
    Tenths sessionTime = 0;
    std::string resetText;
    // The early thresholds as the Warning page shows them ("80,90"), read back when stored.
    std::string warnPercents;
    // The entry and the session time as the pages showed them when the sheet opened: OK
    // stores a counter only where the user changed it, so that a reset or a fold made while
    // the sheet was open stays.
    ConnectionEntry shownEntry;
    Tenths shownSessionTime = 0;
};

// The pages of stored entry `index`, its title as the entries list shows it.
EntrySheetValues entrySheetValues(const ConnectionEntry& entry, int index, std::string_view title,
                                  std::int16_t allDaysSame, Tenths sessionTime);
// The pages of the New Entry slot at `index`: every field off, empty or zero, no reset mode.
EntrySheetValues newEntrySheetValues(int index, std::int16_t allDaysSame);

// The Resets page's text of a stored reset: the daily time as hours and minutes, the weekday's
// name, or the number itself.
std::string resetText(std::int16_t mode, std::int16_t data);
// The standard decimal conversion: leading blanks, an optional sign, the digits up to the first
// other character; 0 without digits. Kept in 16 bits, as the fields it fills are.
std::int16_t decimalConversion(std::string_view text);
// A daily reset text: hours before the first ':' and minutes after it, as minutes after midnight.
std::int16_t dailyResetMinutes(std::string_view text);
// A weekly reset text by its first letters; 8 for a text that names no weekday.
std::int16_t weekdayFromText(std::string_view text);

// Stores the pages into the entry, the all-days option and the session counter; `today` is the
// local time the reset schedule is counted from. What the pages do not show stays as the entry
// holds it, and so do the counters the user left as shown and the program where the page's
// text is empty. A reset schedule set or changed here first falls due at its next time: the
// period it is in counts as taken. The title is the caller's (the title is a line of the
// entries list).
void storeEntrySheet(const EntrySheetValues& values, ConnectionEntry& entry, Options& settings, Tenths& sessionTime,
                     const std::tm& today, const LocalClock& clock);

}  // namespace lm
