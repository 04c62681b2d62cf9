#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/Options.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace lm {

class LocalClock;

// What the connection sheet's pages show and take: durations and times of day as text, flags
// as 0/1, counts as integers, the reset mode as the index of its radio button (-1: none).
struct EntrySheetValues {
    bool isNewEntry = false;
    int entryNumber = 1;
    std::string title;
    std::int16_t launchEnabled = 0;
    std::string launchProgram;
    std::int16_t carrierDelayOn = 0;
    std::int16_t carrierDelaySeconds = 0;

    std::int16_t warnEnabled = 0;
    std::string warnTotal;
    std::string warnPrime;
    std::string warnSession;
    std::string warnToday;

    std::int16_t primeEnabled = 0;
    std::int16_t allDaysSame = 0;
    std::array<std::string, kWeekdays> primeStart;
    std::array<std::string, kWeekdays> primeEnd;
    std::uint16_t primeDays = 0;

    std::int16_t resetMode = -1;
    std::string resetText;

    std::string totalTime;
    std::string primeTime;
    std::string todayTime;
    std::string sessionTime;
    std::string totalReset;
    std::string primeReset;
    std::string todayReset;
    std::string sessionReset;
    std::int16_t totalCalls = 0;
    std::int16_t callsReset = 0;
    std::int16_t roundUpSeconds = 0;
};

// The pages of stored entry `index`, its title as the entries list shows it.
EntrySheetValues entrySheetValues(const ConnectionEntry& entry, int index, std::string_view title,
                                  std::int16_t allDaysSame, Tenths sessionTime);
// The pages of the New Entry slot at `index`.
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

// Stores the pages into the entry, the all-days option and the session counter, in the sheet's
// order; `today` is the local date the next weekly or monthly reset is counted from. The title
// and an empty program text are the caller's (the title is a line of the entries list).
void storeEntrySheet(const EntrySheetValues& values, ConnectionEntry& entry, Options& settings,
                     Tenths& sessionTime, const std::tm& today, const LocalClock& clock);

}  // namespace lm
