// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/EntryKeys.h"

#include "engine/Duration.h"
#include "platform/NumberText.h"
#include "settings/Overloaded.h"
#include "settings/ProfileText.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>

namespace lm {

namespace {

// Translates between the CONNECT sections of the settings file and ConnectionEntry. Tables pair
// each key name with a member, and the member's kind decides how loadKeys reads it and addWrites
// writes it. The counters and their days have tables of their own, because several running copies
// may add to the same counters: addMergedTotalsWrites combines this copy's growth with what the
// file holds by then, while addEntryWrites simply stores the entry. Changes are put into the
// caller's WriteBatch. The order of the rows matters where one value's meaning depends on
// another's.
constexpr std::size_t kNumberTextBuffer = 31;  // "text of at most 30 characters"
// Given as the buffer size for free text, so that the number limit above does not cut it; a title
// is shortened separately.
constexpr std::size_t kWholeValue = std::numeric_limits<std::size_t>::max();
// Applies to ResetData in the daily mode only: 42 in the file is 420 in memory.
constexpr int kMinutesPerStoredUnit = 10;

constexpr const char* kTotalTimeKey = "TotalTime";
constexpr const char* kTodayTimeKey = "TodayTime";
constexpr const char* kPrimeDataKey = "PrimeData";
// Beside each counter's whole seconds, the counter in tenths: the fraction a save would drop
// otherwise, at every save and every start. Older copies ignore these keys.
constexpr const char* kTotalTimeTenthsKey = "TotalTimeTenths";
constexpr const char* kTodayTimeTenthsKey = "TodayTimeTenths";
constexpr const char* kPrimeDataTenthsKey = "PrimeDataTenths";
constexpr const char* kTotalCallsKey = "TotalCalls";
constexpr const char* kTodayDoyKey = "TodayDOY";
constexpr const char* kResetDayKey = "ResetDay";
constexpr const char* kTitleKey = "Title";
constexpr const char* kEntryIdKey = "EntryId";

// A pointer to member cannot name one element of an array, so the array and the index are kept
// side by side. PrimeWEDEnd is primeEnd with day 3.
struct PrimeDay {
    std::array<Tenths, kWeekdays> ConnectionEntry::*times;
    // From 0 for Sunday to 6 for Saturday.
    std::size_t day;
};

// A counter of time: its whole seconds under its own key, and its tenths under another.
struct Counter {
    Tenths ConnectionEntry::*field;
    const char* tenthsKey;
};

// How an integer key is held in memory besides its plain value. TodayDOY is a day number that,
// missing, is the day of the load: today's time in the section (and a recovered session's) is
// today's, not a day's that no run has seen.
enum class Form { plain, dayNumber, today, resetOn };

struct Integer {
    std::int16_t ConnectionEntry::*field;
    Form form = Form::plain;
    // The default handed to the read for a missing key. CDelaySecs sets one, 5; the other rows
    // keep 0.
    std::int16_t fallback = 0;
};

using EntryField =
    std::variant<Tenths ConnectionEntry::*, Counter, PrimeDay, Integer, std::uint16_t ConnectionEntry::*,
                 std::string ConnectionEntry::*, WarnPercents ConnectionEntry::*, EntryId ConnectionEntry::*>;

// One row of a table. The alternative held in field selects the handler in loadKeys and addWrites,
// so a new key of a known kind needs only a row, while a new kind needs a handler in both or
// std::visit does not compile.
struct EntryKey {
    const char* name;
    EntryField field;
};

// Used for loading, for the full save and by isTotalsKey. The merge lists its counters itself, so
// a counter added here has to be added in addMergedTotalsWrites as well.
const EntryKey kTotalsKeys[] = {
    {kTotalTimeKey, Counter{&ConnectionEntry::totalTime, kTotalTimeTenthsKey}},
    {kTodayTimeKey, Counter{&ConnectionEntry::todayTime, kTodayTimeTenthsKey}},
    {kPrimeDataKey, Counter{&ConnectionEntry::primeTime, kPrimeDataTenthsKey}},
    {kTotalCallsKey, Integer{&ConnectionEntry::totalCalls}},
};

// Saved with the counters at a session end: a start that found the counters with older days
// would reset them again.
const EntryKey kTotalsDayKeys[] = {
    {kTodayDoyKey, Integer{&ConnectionEntry::todayDayOfYear, Form::today}},
    {kResetDayKey, Integer{&ConnectionEntry::resetDay, Form::dayNumber}},
};

// The rest of a section in the order a full save writes it. ResetMode comes before ResetData,
// whose meaning depends on it.
const EntryKey kOtherKeys[] = {
    {kTodayDoyKey, Integer{&ConnectionEntry::todayDayOfYear, Form::today}},
    {"LaunchEnable", Integer{&ConnectionEntry::launchEnabled}},
    {"LaunchProgram", &ConnectionEntry::launchProgram},
    {"ResetMode", Integer{&ConnectionEntry::resetMode}},
    {"ResetData", Integer{&ConnectionEntry::resetOn, Form::resetOn}},
    {kResetDayKey, Integer{&ConnectionEntry::resetDay, Form::dayNumber}},
    {"WarnEnable", Integer{&ConnectionEntry::warnEnabled}},
    {"WarnTtlData", &ConnectionEntry::warnTotal},
    {"WarnPrimeData", &ConnectionEntry::warnPrime},
    {"WarnSessData", &ConnectionEntry::warnSession},
    {"WarnTodayData", &ConnectionEntry::warnToday},
    {"PrimeEnable", Integer{&ConnectionEntry::primeEnabled}},
    {"PrimeDays", &ConnectionEntry::primeDays},
    {"PrimeSUNStart", PrimeDay{&ConnectionEntry::primeStart, 0}},
    {"PrimeSUNEnd", PrimeDay{&ConnectionEntry::primeEnd, 0}},
    {"PrimeMONStart", PrimeDay{&ConnectionEntry::primeStart, 1}},
    {"PrimeMONEnd", PrimeDay{&ConnectionEntry::primeEnd, 1}},
    {"PrimeTUEStart", PrimeDay{&ConnectionEntry::primeStart, 2}},
    {"PrimeTUEEnd", PrimeDay{&ConnectionEntry::primeEnd, 2}},
    {"PrimeWEDStart", PrimeDay{&ConnectionEntry::primeStart, 3}},
    {"PrimeWEDEnd", PrimeDay{&ConnectionEntry::primeEnd, 3}},
    {"PrimeTHUStart", PrimeDay{&ConnectionEntry::primeStart, 4}},
    {"PrimeTHUEnd", PrimeDay{&ConnectionEntry::primeEnd, 4}},
    {"PrimeFRIStart", PrimeDay{&ConnectionEntry::primeStart, 5}},
    {"PrimeFRIEnd", PrimeDay{&ConnectionEntry::primeEnd, 5}},
    {"PrimeSATStart", PrimeDay{&ConnectionEntry::primeStart, 6}},
    {"PrimeSATEnd", PrimeDay{&ConnectionEntry::primeEnd, 6}},
    {"TotalReset", &ConnectionEntry::totalReset},
    {"PrimeReset", &ConnectionEntry::primeReset},
    {"TodayReset", &ConnectionEntry::todayReset},
    {"SessReset", &ConnectionEntry::sessionReset},
    {"CDelay", Integer{&ConnectionEntry::carrierDelayOn}},
    {"CDelaySecs", Integer{&ConnectionEntry::carrierDelaySeconds, Form::plain, 5}},
    {kTotalCallsKey, Integer{&ConnectionEntry::totalCalls}},
    {"CallsReset", Integer{&ConnectionEntry::callsReset}},
    {"RoundupSec", Integer{&ConnectionEntry::roundUpSeconds}},
    {"WarnPercents", &ConnectionEntry::warnPercents},
    {"UnitWarnSecs", Integer{&ConnectionEntry::unitWarnSeconds}},
    {"HangupAtLimit", Integer{&ConnectionEntry::hangupAtLimit}},
    {"HangupProgram", &ConnectionEntry::hangupProgram},
    // Unknown to older copies of the program, which leave it alone.
    {kEntryIdKey, &ConnectionEntry::id},
};

// The load assigns through this reference; the const overload below serves the save.
Tenths& tenthsOf(ConnectionEntry& entry, const PrimeDay& prime) { return (entry.*prime.times)[prime.day]; }
Tenths tenthsOf(const ConnectionEntry& entry, const PrimeDay& prime) { return (entry.*prime.times)[prime.day]; }

// Whole seconds on disk, tenths in memory; the product wraps as the 32-bit field would.
Tenths readSeconds(const ProfileDocument& document, const std::string& section, const char* key) {
    const auto seconds =
        static_cast<std::uint32_t>(decimalValue(document.readString(section, key, "0", kNumberTextBuffer)));
    // Unsigned, because signed overflow would be undefined. 429496730 seconds make 4294967300
    // tenths, which wraps to 4.
    return static_cast<Tenths>(seconds * static_cast<std::uint32_t>(kTenthsPerSecond));
}

// Rounded as the log shows a duration, so that the two show the same seconds.
std::string secondsText(Tenths tenths) { return std::to_string(wholeSeconds(tenths)); }

// A counter as its two keys hold it: its tenths where they round to the seconds the file holds,
// otherwise (another program or a hand changed the seconds since) the seconds alone.
Tenths readCounter(const ProfileDocument& document, const std::string& section, const char* key,
                   const char* tenthsKey) {
    const Tenths seconds = readSeconds(document, section, key);
    // A file last written by an older copy may have the seconds only.
    if (!document.hasKey(section, tenthsKey)) return seconds;
    const std::int64_t tenths =
        decimalHeldWithin(document.readString(section, tenthsKey, "", kNumberTextBuffer),
                          std::numeric_limits<Tenths>::min(), std::numeric_limits<Tenths>::max());
    // The seconds are read once more as the plain number in the file: readSeconds has already
    // multiplied them, and a product that wrapped could no longer be compared.
    const std::int64_t fileSeconds =
        decimalHeldWithin(document.readString(section, key, "0", kNumberTextBuffer), std::numeric_limits<Tenths>::min(),
                          std::numeric_limits<Tenths>::max());
    // With TotalTimeTenths=120 and TotalTime=12 the two agree and 120 is returned. If TotalTime
    // was since edited to 50, the 120 is out of date and the result is 500.
    return wholeSeconds(static_cast<Tenths>(tenths)) == fileSeconds ? static_cast<Tenths>(tenths) : seconds;
}

// Both keys come from one value in one batch. If only the seconds were written, readCounter would
// find the old tenths in disagreement and lose the fraction.
void addCounterWrites(WriteBatch& batch, const std::string& section, const char* key, const char* tenthsKey,
                      Tenths value) {
    batch.set(section, key, secondsText(value));
    batch.set(section, tenthsKey, std::to_string(value));
}

// Reads one integer key and turns it into its form in memory. For ResetData the entry's resetMode
// must be loaded already, since it decides whether the number is a day of the month, a scaled time
// or is taken as it stands.
std::int16_t readInteger(const ProfileDocument& document, const std::string& section, const char* key,
                         const Integer& integer, const ConnectionEntry& entry, const std::tm& today) {
    if (integer.form == Form::resetOn && entry.resetMode == kResetMonthly) {
        // Held one beyond each end, so that no number wraps into the month.
        return monthlyResetDay(
            document.readIntClamped(section, key, integer.fallback, kFirstResetMonthDay - 1, kLastResetMonthDay + 1));
    }
    // Only TodayDOY is replaced by the day of the load; a missing ResetDay goes on below with the
    // fallback.
    if (integer.form == Form::today && !document.hasKey(section, key)) return dayNumber(today);
    auto value = static_cast<std::int16_t>(document.readInt(section, key, integer.fallback));
    // Numbers below the limit are days of the year in the older form and are converted with the
    // help of today's date; larger ones are day numbers already.
    if ((integer.form == Form::dayNumber || integer.form == Form::today) && value < kOldDayLimit) {
        value = convertOldDay(value, today);
    }
    if (integer.form == Form::resetOn && entry.resetMode == kResetDaily) {
        value = static_cast<std::int16_t>(value * kMinutesPerStoredUnit);
    }
    return value;
}

// The reverse of readInteger for a daily reset time. The division drops what is no multiple of
// ten: 425 is saved as 42 and comes back as 420. Day numbers are written as held, in the current
// form.
std::string integerText(const Integer& integer, const ConnectionEntry& entry) {
    std::int16_t value = entry.*integer.field;
    if (integer.form == Form::resetOn && entry.resetMode == kResetDaily) {
        value = static_cast<std::int16_t>(value / kMinutesPerStoredUnit);
    }
    return std::to_string(value);
}

// Goes through the rows in order and assigns to the entry at once, which lets a later row depend
// on an earlier one, as ResetData does on ResetMode. A missing key gives its default, so no value
// the entry held before survives for a key in the table.
void loadKeys(const ProfileDocument& document, const std::string& section, const EntryKey* begin, const EntryKey* end,
              ConnectionEntry& entry, const std::tm& today) {
    for (const EntryKey* key = begin; key != end; ++key) {
        std::visit(
            Overloaded{
                [&](Tenths ConnectionEntry::*tenths) { entry.*tenths = readSeconds(document, section, key->name); },
                [&](const Counter& counter) {
                    entry.*counter.field = readCounter(document, section, key->name, counter.tenthsKey);
                },
                [&](const PrimeDay& prime) { tenthsOf(entry, prime) = readSeconds(document, section, key->name); },
                [&](const Integer& integer) {
                    entry.*integer.field = readInteger(document, section, key->name, integer, entry, today);
                },
                [&](std::uint16_t ConnectionEntry::*bits) {
                    // Read as a number of any size and cut to the 16 bits of the field.
                    entry.*bits = static_cast<std::uint16_t>(
                        decimalValue(document.readString(section, key->name, "0", kNumberTextBuffer)));
                },
                [&](std::string ConnectionEntry::*text) {
                    entry.*text = document.readString(section, key->name, "", kWholeValue);
                },
                [&](WarnPercents ConnectionEntry::*percents) {
                    entry.*percents =
                        readWarnPercents(document.readString(section, key->name, "", kNumberTextBuffer)).percents;
                },
                [&](EntryId ConnectionEntry::*id) {
                    // A missing or unreadable id becomes kNoEntryId, which addWrites then leaves
                    // out instead of storing it.
                    entry.*id = parseEntryId(document.readString(section, key->name, "", kNumberTextBuffer))
                                    .value_or(kNoEntryId);
                },
            },
            key->field);
    }
}

// The counterpart of loadKeys: each row's handler must write the form that the handler there
// reads. Times lose their tenths here except for the counters, which carry them in a second key.
void addWrites(WriteBatch& batch, const std::string& section, const EntryKey* begin, const EntryKey* end,
               const ConnectionEntry& entry) {
    for (const EntryKey* key = begin; key != end; ++key) {
        std::visit(
            Overloaded{
                [&](Tenths ConnectionEntry::*tenths) { batch.set(section, key->name, secondsText(entry.*tenths)); },
                [&](const Counter& counter) {
                    addCounterWrites(batch, section, key->name, counter.tenthsKey, entry.*counter.field);
                },
                [&](const PrimeDay& prime) { batch.set(section, key->name, secondsText(tenthsOf(entry, prime))); },
                [&](const Integer& integer) { batch.set(section, key->name, integerText(integer, entry)); },
                [&](std::uint16_t ConnectionEntry::*bits) {
                    batch.set(section, key->name, std::to_string(entry.*bits));
                },
                [&](std::string ConnectionEntry::*text) { batch.set(section, key->name, entry.*text); },
                [&](WarnPercents ConnectionEntry::*percents) {
                    batch.set(section, key->name, warnPercentsText(entry.*percents));
                },
                // An entry without an id yet leaves the file's as it is.
                [&](EntryId ConnectionEntry::*id) {
                    if (entry.*id != kNoEntryId) batch.set(section, key->name, entryIdText(entry.*id));
                },
            },
            key->field);
    }
}

// What the file holds of a counter, in tenths; empty when its seconds are absent.
std::optional<Tenths> storedCounter(const ProfileDocument& document, const std::string& section, const char* key,
                                    const char* tenthsKey) {
    // The seconds key alone decides; tenths without it count as absent. Absence is kept apart from
    // zero because mergedValue treats the two differently.
    if (!document.hasKey(section, key)) return std::nullopt;
    return readCounter(document, section, key, tenthsKey);
}

std::optional<std::int16_t> storedInteger(const ProfileDocument& document, const std::string& section,
                                          const char* key) {
    // An absent count must not pass for 0. With 10 at the last save and 12 now, merging into 0
    // would store 2, where the whole 12 is wanted.
    if (!document.hasKey(section, key)) return std::nullopt;
    return static_cast<std::int16_t>(document.readInt(section, key, 0));
}

// A day as a load on loadDay reads it: a day of the year in the older form is the day number it
// was converted to, and compares equal to it.
std::optional<std::int16_t> storedDay(const ProfileDocument& document, const std::string& section, const char* key,
                                      const std::tm* loadDay) {
    const std::optional<std::int16_t> day = storedInteger(document, section, key);
    // Without a load day there is nothing to convert by, so the number stands as the file has it.
    if (!day || !loadDay) return day;
    return convertOldDay(*day, *loadDay);
}

// Sums wrap as the fields do: through unsigned arithmetic.
template <typename T>
T wrapped(T stored, T mine, T since) {
    using U = std::make_unsigned_t<T>;
    // 16-bit operands are promoted to int, so the inner cast brings the sum back to the field's
    // width first. For a 16-bit count, 32767 + 11 - 10 gives 32768, which is stored as -32768.
    return static_cast<T>(static_cast<U>(static_cast<U>(stored) + static_cast<U>(mine) - static_cast<U>(since)));
}

// The value to store for one counter.
template <typename T>
T mergedValue(std::optional<T> stored, T mine, std::optional<T> base, bool ownReset, bool periodMoved,
              bool fileMovedAlike, T resetValue) {
    // With no earlier state to measure from, or nothing in the file, this copy's value is all
    // there is. After a reset by this copy, adding to the stored value would bring back the time
    // just cleared.
    if (!base || !stored || ownReset) return mine;
    // This copy has begun a new period and restarted from resetValue. If the file is in that
    // period too, both sides contain the reset value and one is taken off: stored 130, mine 120
    // and reset value 100 give 150. If not, the stored time belongs to a period that is over and
    // is dropped.
    if (periodMoved) return fileMovedAlike ? wrapped(*stored, mine, resetValue) : mine;
    // The usual case adds what this copy gained since base: stored 500, mine 450 and base 400 give
    // 550, which keeps the 100 that others added.
    return wrapped(*stored, mine, *base);
}

}  // namespace

// The range is tested before the cast to 16 bits: 65537 would be cut to 1, a valid day, but is
// answered with kNoResetMonthDay here.
std::int16_t monthlyResetDay(std::int64_t day) {
    return day >= kFirstResetMonthDay && day <= kLastResetMonthDay ? static_cast<std::int16_t>(day) : kNoResetMonthDay;
}

// The values are matched to the members of EntryTotals by position. Three of them share the type
// Tenths, so a changed order there would swap counters without a compile error.
EntryTotals totalsOf(const ConnectionEntry& entry) {
    return {entry.totalTime, entry.todayTime, entry.primeTime, entry.totalCalls, entry.todayDayOfYear, entry.resetDay};
}

// Tells whether a key is one that addMergedTotalsWrites writes: the counters, their tenths and the
// two days. The comparison ignores case.
bool isTotalsKey(std::string_view key) {
    for (const EntryKey& total : kTotalsKeys) {
        if (equalsIgnoringCase(key, total.name)) return true;
        // Null for TotalCalls, which is an Integer and has no tenths key.
        const auto* counter = std::get_if<Counter>(&total.field);
        if (counter && equalsIgnoringCase(key, counter->tenthsKey)) return true;
    }
    for (const EntryKey& day : kTotalsDayKeys) {
        if (equalsIgnoringCase(key, day.name)) return true;
    }
    return false;
}

bool isEntryIdKey(std::string_view key) { return equalsIgnoringCase(key, kEntryIdKey); }

// Saves the counters of one entry without losing what another copy has stored meanwhile. base is
// this copy's state as of its last load or save, null when there is none, and resets holds a bit
// for each counter this copy has reset itself. The result is the base for the next call and has to
// be kept by the caller, or the same growth would be added again.
EntryTotals addMergedTotalsWrites(WriteBatch& batch, const ProfileDocument& current, const ConnectionEntry& mine,
                                  const EntryTotals* base, unsigned resets, int index, int storedIndex,
                                  const std::tm* loadDay) {
    // Values are read from the section at storedIndex and written to the one at index, which may
    // differ when the entry's place in the file changes.
    const std::string section = entrySectionName(index);
    const std::string stored = entrySectionName(storedIndex);
    // Empty without a base, which makes mergedValue return this copy's value.
    const auto opt = [base](auto EntryTotals::*field) { return base ? std::optional(base->*field) : std::nullopt; };
    // A changed day means that this copy has moved to a new period since base. Without a base
    // neither flag is set.
    const bool newDay = base && mine.todayDayOfYear != base->todayDayOfYear;
    const bool newResetDay = base && mine.resetDay != base->resetDay;
    // A day missing from the file compares unequal, so its counters count as belonging to another
    // period.
    const bool fileOnSameDay = storedDay(current, stored, kTodayDoyKey, loadDay) == mine.todayDayOfYear;
    const bool fileOnSameResetDay = storedDay(current, stored, kResetDayKey, loadDay) == mine.resetDay;

    EntryTotals next = base ? *base : totalsOf(mine);
    struct TimeCounter {
        const char* key;
        const char* tenthsKey;
        Tenths ConnectionEntry::*field;
        Tenths EntryTotals::*kept;
        Tenths ConnectionEntry::*resetValue;
        unsigned bit;
        // This copy has entered a new period for the counter.
        bool moved;
        // The file's day is the same as this copy's, so what it stores belongs to the same period.
        bool movedAlike;
    };
    // The total and the prime time start anew with the reset day, today's time with the day. Each
    // row therefore carries the flags of its own period.
    const TimeCounter times[] = {
        {kTotalTimeKey, kTotalTimeTenthsKey, &ConnectionEntry::totalTime, &EntryTotals::totalTime,
         &ConnectionEntry::totalReset, kTotalTimeCounter, newResetDay, fileOnSameResetDay},
        {kTodayTimeKey, kTodayTimeTenthsKey, &ConnectionEntry::todayTime, &EntryTotals::todayTime,
         &ConnectionEntry::todayReset, kTodayTimeCounter, newDay, fileOnSameDay},
        {kPrimeDataKey, kPrimeDataTenthsKey, &ConnectionEntry::primeTime, &EntryTotals::primeTime,
         &ConnectionEntry::primeReset, kPrimeDataCounter, newResetDay, fileOnSameResetDay},
    };
    for (const TimeCounter& counter : times) {
        const Tenths own = mine.*counter.field;
        const Tenths value =
            mergedValue(storedCounter(current, stored, counter.key, counter.tenthsKey), own, opt(counter.kept),
                        (resets & counter.bit) != 0, counter.moved, counter.movedAlike, mine.*counter.resetValue);
        addCounterWrites(batch, section, counter.key, counter.tenthsKey, value);
        // The own value is kept, not the merged one, because this copy goes on counting from it.
        // After 550 is stored for an own 450, an own 460 must add 10 to the file; measured from
        // 550 it would take 90 away.
        next.*counter.kept = own;
    }
    // The calls are merged like the total time and follow the reset day as well: 10 at base, 12
    // now and 15 in the file make 17.
    const std::int16_t calls =
        mergedValue(storedInteger(current, stored, kTotalCallsKey), mine.totalCalls, opt(&EntryTotals::totalCalls),
                    (resets & kTotalCallsCounter) != 0, newResetDay, fileOnSameResetDay, mine.callsReset);
    batch.set(section, kTotalCallsKey, std::to_string(calls));
    next.totalCalls = mine.totalCalls;
    // A day this copy did not move keeps the file's, which the other copy may have moved; in
    // the current form, so that a day of the older form converted at load is written converted.
    for (const auto& [key, field, kept] :
         {std::tuple{kTodayDoyKey, &ConnectionEntry::todayDayOfYear, &EntryTotals::todayDayOfYear},
          std::tuple{kResetDayKey, &ConnectionEntry::resetDay, &EntryTotals::resetDay}}) {
        const std::optional<std::int16_t> inFile = storedDay(current, stored, key, loadDay);
        // This copy's day is written when there is no base, when the day has changed since, or
        // when the file has none. The last case also guarantees that inFile holds a value where
        // the next line reads it.
        const bool own = !base || mine.*field != base->*kept || !inFile;
        batch.set(section, key, std::to_string(own ? mine.*field : *inFile));
        next.*kept = mine.*field;
    }
    return next;
}

// Indexes count from 0, sections from 1: index 0 is CONNECT1.
std::string entrySectionName(int index) { return "CONNECT" + std::to_string(index + 1); }

// The title is returned apart because it has no row in the tables. TotalCalls stands in both
// tables and is read twice with the same result; the two days come from the second table.
void loadEntryKeys(const ProfileDocument& document, int index, ConnectionEntry& entry, std::string& title,
                   const std::tm& today) {
    const std::string section = entrySectionName(index);
    title = std::string(prefixOfCharacters(document.readString(section, kTitleKey, "", kWholeValue), kTitleBytes));
    loadKeys(document, section, std::begin(kTotalsKeys), std::end(kTotalsKeys), entry, today);
    loadKeys(document, section, std::begin(kOtherKeys), std::end(kOtherKeys), entry, today);
}

std::optional<EntryId> storedEntryId(const ProfileDocument& document, int index) {
    const std::optional<EntryId> id =
        parseEntryId(document.readString(entrySectionName(index), kEntryIdKey, "", kNumberTextBuffer));
    // Missing and unreadable ids are empty already; a stored kNoEntryId is made empty too, so a
    // caller has one case to test.
    return id == kNoEntryId ? std::nullopt : id;
}

// Writes the id alone and leaves the other keys of the section out of the batch. Without an id it
// adds nothing.
void addEntryIdWrite(WriteBatch& batch, EntryId id, int index) {
    if (id != kNoEntryId) batch.set(entrySectionName(index), kEntryIdKey, entryIdText(id));
}

// The full save stores the counters as the entry holds them, without merging, so time that another
// copy has added to the file since is replaced. The title is cut to the same length as on loading.
void addEntryWrites(WriteBatch& batch, const ConnectionEntry& entry, const std::string& title, int index) {
    const std::string section = entrySectionName(index);
    addWrites(batch, section, std::begin(kTotalsKeys), std::end(kTotalsKeys), entry);
    batch.set(section, kTitleKey, std::string(prefixOfCharacters(title, kTitleBytes)));
    addWrites(batch, section, std::begin(kOtherKeys), std::end(kOtherKeys), entry);
}

}  // namespace lm
