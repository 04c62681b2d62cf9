// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/EntrySheet.h"

#include "engine/Duration.h"
#include "engine/ResetSchedule.h"
#include "settings/EntryKeys.h"
#include "settings/ProfileText.h"

#include <cctype>

namespace lm {

namespace {

// The shown daily reset time: the hour field and the minutes of the duration text.
constexpr std::size_t kDailyTextLength = 6;
constexpr Tenths kTenthsPerMinute = 600;
// Outside 0 to 6, so resetText shows it as "UNKNOWN!", which weekdayFromText reads back as 8
// again.
constexpr std::int16_t kUnknownWeekday = 8;
constexpr std::uint16_t kWeekdayBits = 0x7F;

// Indexed by the weekday numbers weekdayFromText returns, Sunday being 0.
constexpr std::array<const char*, kWeekdays> kWeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A duration as the sheet's field shows it and reads it back: to the nearest second.
Tenths asShown(Tenths tenths) { return parseDuration(formatDuration(tenths)); }

}  // namespace

EntrySheetValues entrySheetValues(const ConnectionEntry& entry, int index, std::string_view title,
                                  std::int16_t allDaysSame, Tenths sessionTime) {
    EntrySheetValues v;
    v.entryNumber = index + 1;
    v.title = std::string(prefixOfCharacters(title, kTitleBytes));
    v.entry = entry;
    ConnectionEntry& e = v.entry;
    for (Tenths* duration : {&e.totalTime, &e.warnTotal, &e.primeTime, &e.warnPrime, &e.warnSession, &e.warnToday,
                             &e.todayTime, &e.totalReset, &e.primeReset, &e.todayReset, &e.sessionReset}) {
        *duration = asShown(*duration);
    }
    for (int d = 0; d < kWeekdays; ++d) {
        e.primeStart[d] = asShown(e.primeStart[d]);
        e.primeEnd[d] = asShown(e.primeEnd[d]);
    }
    v.allDaysSame = allDaysSame;
    v.sessionTime = asShown(sessionTime);
    v.resetText = resetText(entry.resetMode, entry.resetOn);
    v.warnPercents = warnPercentsText(entry.warnPercents);
    // Copied after the rounding, so a counter left alone compares equal in storeEntrySheet. A
    // total of 1234 tenths, shown as 1230, is 1230 in both copies, and the stored 1234 is kept.
    v.shownEntry = v.entry;
    v.shownSessionTime = v.sessionTime;
    return v;
}

EntrySheetValues newEntrySheetValues(int index, std::int16_t allDaysSame) {
    EntrySheetValues v;
    v.isNewEntry = true;
    v.entryNumber = index + 1;
    v.title = "Connection " + std::to_string(index + 1);
    v.entry.primeEnd.fill(0);
    v.entry.resetMode = -1;
    v.allDaysSame = allDaysSame;
    v.shownEntry = v.entry;
    return v;
}

// What data means depends on the mode: for a daily reset 510 is 8 hours 30 minutes, for a weekly
// one it is a weekday index, checked so that the lookup stays inside the array.
std::string resetText(std::int16_t mode, std::int16_t data) {
    switch (mode) {
    case kResetNone: return {};
    case kResetDaily: return formatDuration(data * kTenthsPerMinute).substr(0, kDailyTextLength);
    case kResetWeekly: return data >= 0 && data < kWeekdays ? kWeekdayNames[data] : "UNKNOWN!";
    default: return std::to_string(data);
    }
}

std::int16_t decimalConversion(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // Modulo 2^16 from the start: the digits of a field cannot overflow, whatever their number.
    std::uint16_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // 65537 wraps to 1, and 40000 comes back as -25536 once cast to signed.
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[at] - '0'));
        ++at;
    }
    // Negated while still unsigned, so "-32768" comes out as -32768 without overflow.
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

// The hours need no cutting out, since decimalConversion stops at the ':'. "8:30" gives 8 * 60 +
// 30 = 510, while "8" alone gives 8 * 60 + 8 = 488.
std::int16_t dailyResetMinutes(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::int16_t hours = decimalConversion(text);
    // Without a ':' the minutes, too, are read from the whole text.
    const std::int16_t minutes = decimalConversion(colon == std::string_view::npos ? text : text.substr(colon + 1));
    // The sum is formed in int and then cut to 16 bits: 1000 hours make 60000, stored as -5536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(hours * 60 + minutes));
}

// Only S and T need a second letter: "Su" is 0 and any other S is 6, "Tu" is 2 and any other T is
// 4. Case is ignored, but a leading blank is not skipped and gives 8.
std::int16_t weekdayFromText(std::string_view text) {
    const auto letter = [&](std::size_t i) {
        return i < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))) : '\0';
    };
    switch (letter(0)) {
    case 'M': return 1;
    case 'W': return 3;
    case 'F': return 5;
    case 'S': return letter(1) == 'U' ? 0 : 6;
    case 'T': return letter(1) == 'U' ? 2 : 4;
    default: return kUnknownWeekday;
    }
}

// Builds the result in a separate copy, then takes back from entry what the sheet must not
// overwrite. entry has to stay unchanged until the final move, because untouched counters are
// restored from it and the new schedule is compared with it.
void storeEntrySheet(const EntrySheetValues& values, ConnectionEntry& entry, Options& settings, Tenths& sessionTime,
                     const std::tm& today, const LocalClock& clock) {
    ConnectionEntry stored = values.entry;
    stored.id = entry.id;
    stored.todayDayOfYear = entry.todayDayOfYear;
    stored.resetOn = entry.resetOn;
    stored.resetDay = entry.resetDay;
    for (Tenths ConnectionEntry::*counter :
         {&ConnectionEntry::totalTime, &ConnectionEntry::todayTime, &ConnectionEntry::primeTime}) {
        if (values.entry.*counter == values.shownEntry.*counter) stored.*counter = entry.*counter;
    }
    if (values.entry.totalCalls == values.shownEntry.totalCalls) stored.totalCalls = entry.totalCalls;
    if (stored.launchProgram.empty()) stored.launchProgram = entry.launchProgram;
    stored.primeDays &= kWeekdayBits;
    stored.warnPercents = readWarnPercents(values.warnPercents).percents;
    // The text is read by the mode now chosen on the page, and before the comparison below, which
    // needs the new resetOn.
    switch (stored.resetMode) {
    case kResetNone: stored.resetOn = 0; break;
    case kResetDaily: stored.resetOn = dailyResetMinutes(values.resetText); break;
    case kResetWeekly: stored.resetOn = weekdayFromText(values.resetText); break;
    case kResetMonthly: stored.resetOn = decimalConversion(values.resetText); break;
    default: break;
    }
    // An unchanged schedule keeps the entry's resetDay; working it out afresh would count a reset
    // still due as taken.
    if (stored.resetMode != entry.resetMode || stored.resetOn != entry.resetOn) {
        switch (stored.resetMode) {
        case kResetDaily: stored.resetDay = takenDailyResetDay(today, stored.resetOn, clock); break;
        case kResetWeekly: stored.resetDay = nextWeeklyResetDay(today, stored.resetOn, clock); break;
        case kResetMonthly: stored.resetDay = nextMonthlyResetDay(today, stored.resetOn, clock); break;
        default: break;
        }
    }
    entry = std::move(stored);
    settings.allDaysSame = values.allDaysSame;
    // Writing back an untouched value would undo the session time counted while the sheet was
    // open.
    if (values.sessionTime != values.shownSessionTime) sessionTime = values.sessionTime;
}

}  // namespace lm
