#include "program/EntrySheet.h"

#include "engine/Duration.h"
#include "settings/ProfileText.h"
#include "engine/ResetSchedule.h"

#include <cctype>

namespace lm {

namespace {

// What the entries list has always handed the sheet of a title.
constexpr std::size_t kSheetTitleLimit = 31;
// The shown daily reset time: the hour field and the minutes of the duration text.
constexpr std::size_t kDailyTextLength = 6;
constexpr Tenths kTenthsPerMinute = 600;
constexpr std::int16_t kUnknownWeekday = 8;
constexpr std::uint16_t kWeekdayBits = 0x7F;
constexpr const char* kZeroTime = " 00:00:00";

constexpr std::array<const char*, kWeekdays> kWeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};

Tenths durationOf(const std::string& text) { return text.empty() ? 0 : parseDuration(text); }

}  // namespace

EntrySheetValues entrySheetValues(const ConnectionEntry& entry, int index, std::string_view title,
                                  std::int16_t allDaysSame, Tenths sessionTime) {
    EntrySheetValues v;
    v.entryNumber = index + 1;
    v.title = std::string(prefixOfCharacters(title, kSheetTitleLimit));
    v.launchEnabled = entry.launchEnabled;
    v.launchProgram = entry.launchProgram;
    v.carrierDelayOn = entry.carrierDelayOn;
    v.carrierDelaySeconds = entry.carrierDelaySeconds;
    v.warnEnabled = entry.warnEnabled;
    v.warnTotal = formatDuration(entry.warnTotal);
    v.warnPrime = formatDuration(entry.warnPrime);
    v.warnSession = formatDuration(entry.warnSession);
    v.warnToday = formatDuration(entry.warnToday);
    v.primeEnabled = entry.primeEnabled;
    v.allDaysSame = allDaysSame;
    for (int d = 0; d < kWeekdays; ++d) {
        v.primeStart[d] = formatDuration(entry.primeStart[d]);
        v.primeEnd[d] = formatDuration(entry.primeEnd[d]);
    }
    v.primeDays = entry.primeDays;
    v.resetMode = entry.resetMode;
    v.resetText = resetText(entry.resetMode, entry.resetOn);
    v.totalTime = formatDuration(entry.totalTime);
    v.primeTime = formatDuration(entry.primeTime);
    v.todayTime = formatDuration(entry.todayTime);
    v.sessionTime = formatDuration(sessionTime);
    v.totalReset = formatDuration(entry.totalReset);
    v.primeReset = formatDuration(entry.primeReset);
    v.todayReset = formatDuration(entry.todayReset);
    v.sessionReset = formatDuration(entry.sessionReset);
    v.totalCalls = entry.totalCalls;
    v.callsReset = entry.callsReset;
    v.roundUpSeconds = entry.roundUpSeconds;
    return v;
}

EntrySheetValues newEntrySheetValues(int index, std::int16_t allDaysSame) {
    EntrySheetValues v;
    v.isNewEntry = true;
    v.entryNumber = index + 1;
    v.title = "Connection " + std::to_string(index + 1);
    v.allDaysSame = allDaysSame;
    v.primeStart.fill(kZeroTime);
    v.primeEnd.fill(kZeroTime);
    v.resetMode = -1;
    return v;
}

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
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[at] - '0'));
        ++at;
    }
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

std::int16_t dailyResetMinutes(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::int16_t hours = decimalConversion(text);
    // Without a ':' the minutes, too, are read from the whole text.
    const std::int16_t minutes = decimalConversion(colon == std::string_view::npos ? text : text.substr(colon + 1));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(hours * 60 + minutes));
}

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

void storeEntrySheet(const EntrySheetValues& values, ConnectionEntry& entry, Options& settings,
                     Tenths& sessionTime, const std::tm& today, const LocalClock& clock) {
    if (!values.launchProgram.empty()) entry.launchProgram = values.launchProgram;
    entry.launchEnabled = values.launchEnabled;
    entry.carrierDelayOn = values.carrierDelayOn;
    entry.carrierDelaySeconds = values.carrierDelaySeconds;

    entry.warnEnabled = values.warnEnabled;
    entry.warnTotal = durationOf(values.warnTotal);
    entry.warnSession = durationOf(values.warnSession);
    entry.warnPrime = durationOf(values.warnPrime);
    entry.warnToday = durationOf(values.warnToday);

    settings.allDaysSame = values.allDaysSame;

    entry.primeEnabled = values.primeEnabled;
    for (int d = 0; d < kWeekdays; ++d) {
        entry.primeStart[d] = durationOf(values.primeStart[d]);
        entry.primeEnd[d] = durationOf(values.primeEnd[d]);
    }
    entry.primeDays = values.primeDays & kWeekdayBits;

    entry.resetMode = values.resetMode;
    switch (values.resetMode) {
    case kResetNone: entry.resetOn = 0; break;
    case kResetDaily: entry.resetOn = dailyResetMinutes(values.resetText); break;
    case kResetWeekly:
        entry.resetOn = weekdayFromText(values.resetText);
        entry.resetDay = nextWeeklyResetDay(today, entry.resetOn, clock);
        break;
    case kResetMonthly:
        entry.resetOn = decimalConversion(values.resetText);
        entry.resetDay = nextMonthlyResetDay(today, entry.resetOn, clock);
        break;
    default: break;
    }

    entry.totalTime = durationOf(values.totalTime);
    entry.todayTime = durationOf(values.todayTime);
    sessionTime = durationOf(values.sessionTime);
    entry.primeTime = durationOf(values.primeTime);
    entry.totalReset = durationOf(values.totalReset);
    entry.todayReset = durationOf(values.todayReset);
    entry.primeReset = durationOf(values.primeReset);
    entry.sessionReset = durationOf(values.sessionReset);

    entry.totalCalls = values.totalCalls;
    entry.callsReset = values.callsReset;
    entry.roundUpSeconds = values.roundUpSeconds;
}

}  // namespace lm
